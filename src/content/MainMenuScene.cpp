// The main menu scene "mainmenu" as the game's author set it up: header with
// name, level and coins; the main panel's buttons; the privacy notice, the
// name and welcome dialogs; the mission panel with the level selection; the
// settings panel; the panel switcher with the reward placeholders; the sound
// manager; the keep-alive music player; the menu camera and character.
#include <string>

#include "content/SceneCatalog.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuSubManager.h"
#include "content/AdsContent.h"
#include "content/Effects.h"
#include "content/Prefabs.h"
#include "content/RewardsContent.h"
#include "content/ControlsPanel.h"
#include "content/MenuWidgets.h"
#include "menus/cameraresolution.h"
#include "menus/donotdestroyonload.h"
#include "menus/enableselectedcharacter.h"
#include "menus/mainmenu.h"
#include "platform/audio/Audio.h"
#include "platform/render/Rendering.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Engine.h"
#include "settings/MusicPlayer.h"
#include "settings/SettingManager.h"
#include "settings/SoundManagerAdvanced.h"
#include "state/Keys.h"

namespace sniper {
namespace {

using namespace menus;

// Sets up what is seen around the canvas: the main camera, and one holder with a model per
// character. The models are children of the holder, so moving or turning the holder carries them
// all, and each stands at the same spot, meant to be shown one at a time.
void buildBackdrop(World& w) {
  GameObject& camObj = w.create("MenuCamera");
  camObj.setPosition(Vec3{0.f, 1.5f, -6.f});
  Camera& cam = camObj.add<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 10.f;
  cam.isMain = true;
  camObj.setTag("MainCamera");
  camObj.add<cameraresolution>().cam = &cam;

  // The equipped character stands beside the menu.
  GameObject& holder = w.create("CharacterHolder");
  holder.setPosition(Vec3{5.f, 0.f, 2.f});
  holder.setEulerAngles(Vec3{0.f, 200.f, 0.f});
  // The loop counts from zero while names count from one: k = 0 gives the object "Character1" with
  // mesh "sniper1" and kCharacterUniforms[0]. The uniform table therefore needs at least
  // keys::characterCount entries, and a new character needs both a mesh name and a uniform.
  for (int k = 0; k < keys::characterCount; ++k) {
    GameObject& model = w.create("Character" + std::to_string(k + 1), &holder);
    // The figure is one unit tall standing on its origin: its feet go where
    // the stand's floor is, 2.5 units below the holder.
    model.add<MeshRenderer>("sniper" + std::to_string(k + 1), prefabs::kCharacterUniforms[k]);
    // Position and scale are local to the holder. With the holder at y = 0 the feet land at -2.5,
    // and a one-unit figure scaled by 5 reaches up to +2.5, so it is centred on the holder's
    // height. Changing the scale alone would break that balance.
    model.setLocalPosition(Vec3{0.f, -2.5f, 0.f});
    model.setLocalScale(Vec3{5.f});
    // Each model starts hidden, otherwise all of them would be drawn inside one another at the
    // shared spot.
    model.setActive(false);
  }
  // Added after the loop, so the models are already children of the holder, in the order
  // Character1, Character2 and so on.
  holder.add<enableselectedcharacter>();
  addFanRotation(holder);  // the equipped character turns slowly on its stand
}

// The keep-alive object: the first one holds the music for the whole run.
void buildMusic(World& w) {
  GameObject& keep = w.create("GameMusic");
  // The keep-alive script, the audio source and the music script share this one object, so they
  // live and go together. Moving the source to another object would take it out of the
  // keep-alive's reach.
  keep.add<donotdestroyonload>();
  AudioSource& music = keep.add<AudioSource>();
  music.clip = "music";
  music.loop = true;
  music.volume = 0.6f;
  keep.add<MusicPlayer>().source = &music;
}

// The manager sits on the parent object and its audio source on a child. Clips are given by name,
// so a renamed sound has to be changed here as well.
void buildSoundManager(World& w) {
  GameObject& o = w.create("SoundManager");
  SoundManagerAdvanced& sound = o.add<SoundManagerAdvanced>();
  GameObject& action = w.create("ActionSound", &o);
  sound.actionSoundSource = &action.add<AudioSource>();
  sound.buttonClickClip = "btnclick";
  sound.claimClickClip = "claim";
  sound.coinPopClip = "coinpop";
}

// Builds the strip along the top edge and hands `menu` the name, level number, level slider and
// balance widgets. The values given here ("1", an empty bar) are only what the widgets start with.
void buildHeader(World& w, GameObject& mainPanel, mainmenu& menu) {
  GameObject& header = panel(w, mainPanel, "Header", fullWidth(1.f, -70.f, 140.f));
  // Rects are anchored to the screen, not to the parent panel. Anchor (0, 1) is the top left
  // corner, so on the 1080-high canvas an offset of -45 puts this label at a height of 1035.
  // Moving the header's own rect would not move the labels.
  menu.userprofiletext = &label(w, header, "PlayerName", "", rectAt(0.f, 1.f, 260.f, -45.f, 420.f, 60.f), 40.f);
  label(w, header, "LevelLabel", "LEVEL", rectAt(0.f, 1.f, 190.f, -105.f, 160.f, 50.f), 30.f, palette::gold);
  menu.userlevelno = &label(w, header, "LevelNo", "1", rectAt(0.f, 1.f, 300.f, -105.f, 80.f, 50.f), 34.f);
  menu.levelvalueslider = &slider(w, header, "LevelSlider", rectAt(0.f, 1.f, 560.f, -105.f, 400.f, 24.f), 0.f, 40.f, 0.f);
  GameObject& coinIcon = w.create("CoinIcon", &header);
  Image& icon = coinIcon.add<Image>();
  icon.sprite = "coin";
  icon.color = palette::gold;
  icon.rect = rectAt(1.f, 1.f, -330.f, -70.f, 64.f, 64.f);
  addMenuRotator(coinIcon, 1.f);
  // The text handed to `menu` is the same one that carries the BalanceText script, as balanceLabel
  // puts both on one object.
  menu.coinstext = &balanceLabel(w, header, rectAt(1.f, 1.f, -180.f, -70.f, 220.f, 64.f), 44.f);
  // Coins for a rewarded video, beside the balance.
  Button& freeCoins = button(w, header, "CoinsVideo", "+50 (VIDEO)", rectAt(1.f, 1.f, -560.f, -70.f, 260.f, 70.f),
                             menu, "", {}, palette::quietButton);
  // The button has to exist before it can be wired: the binding takes both the button and the
  // video component that addRewardedVideos returns for the header.
  bindCoinsVideo(freeCoins, addRewardedVideos(header));
}

// Lays out the title and the main column on the left half of the screen, then the bottom row. It
// needs `settings` besides `menu` because one button of the row opens the settings panel.
void buildMainButtons(World& w, GameObject& mainPanel, mainmenu& menu, SettingManager& settings) {
  addTitleGradient(label(w, mainPanel, "Title", "SNIPER MISSION", centred(-420.f, 300.f, 900.f, 140.f), 96.f, palette::gold).object());
  // The last string names the operation to run on the target. The compiler does not check it, so
  // renaming an operation in the script means changing it here too.
  button(w, mainPanel, "Start", "START", centred(-420.f, 130.f, 520.f, 120.f), menu, "OnStartClick");
  button(w, mainPanel, "Missions", "MISSIONS", centred(-420.f, -10.f, 520.f, 100.f), menu, "OnMissionclick");
  // Captions and operation names don't always agree: SHOOTING RANGE runs "OnPlayclick" and SNIPERS
  // runs "OnInviteclick". Search by the operation, not by the caption.
  button(w, mainPanel, "Play", "SHOOTING RANGE", centred(-420.f, -130.f, 520.f, 100.f), menu, "OnPlayclick");
  // The two half-width buttons line up with the 520-wide ones above. Those span -420 ± 260, that
  // is -680 to -160; these run from -560 - 120 = -680 to -280 + 120 = -160, with a gap of 40
  // between them.
  button(w, mainPanel, "Shop", "RIFLES", centred(-560.f, -250.f, 240.f, 100.f), menu, "OnShopclick");
  button(w, mainPanel, "Characters", "SNIPERS", centred(-280.f, -250.f, 240.f, 100.f), menu, "OnInviteclick");
  // A row of small buttons along the bottom edge; the middle is left to the
  // ad banner.
  const float y = 70.f;
  // The row is mirrored: three buttons from the left edge at 130, 350 and 570, three from the
  // right at the same distances. Steps of 220 with a width of 200 leave gaps of 20.
  button(w, mainPanel, "Achievements", "AWARDS", rectAt(0.f, 0.f, 130.f, y, 200.f, 90.f), menu, "OpenAchievementpanel", {}, palette::quietButton);
  // The one button of the row whose target is `settings`; the others call `menu`.
  button(w, mainPanel, "Settings", "SETTINGS", rectAt(0.f, 0.f, 350.f, y, 200.f, 90.f), settings, "OpenSettingsPanel", {}, palette::quietButton);
  button(w, mainPanel, "RateUs", "RATE US", rectAt(0.f, 0.f, 570.f, y, 200.f, 90.f), menu, "Onrateusclick", {}, palette::quietButton);
  button(w, mainPanel, "MoreApps", "MORE GAMES", rectAt(1.f, 0.f, -570.f, y, 200.f, 90.f), menu, "Onmoreappsclick", {}, palette::quietButton);
  button(w, mainPanel, "Privacy", "PRIVACY", rectAt(1.f, 0.f, -350.f, y, 200.f, 90.f), menu, "Onprivacypolicyclick", {}, palette::quietButton);
  button(w, mainPanel, "Exit", "EXIT", rectAt(1.f, 0.f, -130.f, y, 200.f, 90.f), menu, "Onexitclick", {}, palette::quietButton);
}

// The panel starts hidden, as dialog() does by default, and holds text only. `sub` gets the handle
// to it.
void buildLoginPanel(World& w, GameObject& canvasRoot, MainMenuSubManager& sub) {
  GameObject& login = dialog(w, canvasRoot, "LoginPanel", centred(0.f, 0.f, 900.f, 500.f));
  label(w, login, "Title", "SIGN IN", centred(0.f, 170.f, 800.f, 80.f), 56.f, palette::gold);
  label(w, login, "Body", "Sign in to keep your rewards on every device.", centred(0.f, 40.f, 820.f, 60.f), 32.f);
  sub.loginPanel = login;
}

// Consent takes two steps: the notice itself, and a warning on top of it for a player who
// declines. Both accepting buttons run the same operation of `menu`, while the two refusing ones
// go to `sub` with different operations.
void buildPrivacy(World& w, GameObject& canvasRoot, mainmenu& menu, MainMenuSubManager& sub) {
  GameObject& notice = backdrop(w, canvasRoot, "PrivacyPolicy", false);
  label(w, notice, "Title", "YOUR PRIVACY", centred(0.f, 330.f, 1000.f, 100.f), 72.f, palette::gold);
  label(w, notice, "Body",
        "We keep your progress on this device only. Ads may use an advertising id to show "
        "offers that suit you. Read the full policy from the Privacy button of the menu.",
        centred(0.f, 120.f, 1400.f, 260.f), 36.f);
  button(w, notice, "Continue", "ACCEPT AND CONTINUE", centred(-260.f, -200.f, 480.f, 110.f), menu, "Oncontinueclick");
  button(w, notice, "Decline", "DECLINE", centred(260.f, -200.f, 360.f, 110.f), sub, "DeclinedPrivacyPolicy", {}, palette::quietButton);
  // Created after the notice's buttons so that it is drawn over them. It spans 550 to each side
  // and 280 up and down, which covers both buttons (x from -500 to 440, y from -255 to -145), and
  // being modal it keeps presses from reaching them.
  GameObject& warning = dialog(w, notice, "Warning", centred(0.f, 0.f, 1100.f, 560.f));
  label(w, warning, "Body", "The game cannot run without your consent to this policy.",
        centred(0.f, 120.f, 1000.f, 120.f), 40.f);
  button(w, warning, "Accept", "ACCEPT", centred(-220.f, -140.f, 360.f, 110.f), menu, "Oncontinueclick");
  button(w, warning, "Quit", "QUIT GAME", centred(220.f, -140.f, 360.f, 110.f), sub, "QuitGameOnDeclinedPrivacyPolicy", {}, palette::quietButton);
  // `menu` and `sub` refer to the same notice object, so hiding or showing it through one is seen
  // by the other.
  menu.privacypolicy = notice;
  sub.privacyPolicyPanel = notice;
  sub.privacyPolicyOnWarningPanel = warning;
}

// Builds two hidden dialogs and connects them to `menu`: one with a text field and a confirm
// button, one that greets by name. The greeting's name label starts empty.
void buildNameDialogs(World& w, GameObject& canvasRoot, mainmenu& menu) {
  GameObject& nameDialog = dialog(w, canvasRoot, "NameDialog", centred(0.f, 0.f, 1000.f, 560.f));
  label(w, nameDialog, "Title", "CHOOSE YOUR CALL SIGN", centred(0.f, 190.f, 900.f, 80.f), 52.f, palette::gold);
  GameObject& fieldObj = w.create("NameField", &nameDialog);
  InputField& field = fieldObj.add<InputField>();
  field.rect = centred(0.f, 40.f, 760.f, 100.f);
  field.color = palette::text;
  // Both events run the same operation, so the text is reported while it is being typed and once
  // more when editing ends.
  field.onValueChanged.push_back({Ref<Script>(&menu), "settext", ""});
  field.onEndEdit.push_back({Ref<Script>(&menu), "settext", ""});
  Button& confirm = button(w, nameDialog, "Confirm", "CONFIRM", centred(0.f, -160.f, 420.f, 110.f), menu, "Onloginclick");
  confirm.interactable = false;  // until the field reports its text
  menu.inputfieldtext = &field;
  // The button was switched off above, so `menu` needs this reference to be able to enable it.
  menu.loginbtn = &confirm;
  menu.logindialog = nameDialog;

  GameObject& welcome = dialog(w, canvasRoot, "WelcomeDialog", centred(0.f, 0.f, 900.f, 360.f));
  label(w, welcome, "Title", "WELCOME, SNIPER", centred(0.f, 70.f, 800.f, 80.f), 56.f, palette::gold);
  menu.welcometext = &label(w, welcome, "Name", "", centred(0.f, -50.f, 800.f, 80.f), 48.f);
  menu.welcomedialog = welcome;
}

// Builds the level grid page by page and fills the lists that LevelSelection works with. The
// component is returned because the caller still has to give it the loading screen, which is
// created later.
LevelSelection& buildMissionPanel(World& w, GameObject& canvasRoot, mainmenu& menu) {
  GameObject& missions = backdrop(w, canvasRoot, "MissionPanel", false);
  LevelSelection& select = missions.add<LevelSelection>();
  GameObject& soundObj = w.create("Sound", &missions);
  select.source = &soundObj.add<AudioSource>();
  select.clip = "btnclick";
  select.levellockedsound = "locked";
  menu.missiondialog = missions;

  label(w, missions, "Title", "SELECT MISSION", centred(0.f, 440.f, 900.f, 100.f), 68.f, palette::gold);
  // Five columns by two rows hold at most ten tiles. A larger kLevelsPerPage would index past
  // `rows`, so extend these arrays together with it.
  const float columns[5] = {-520.f, -260.f, 0.f, 260.f, 520.f};
  const float rows[2] = {150.f, -110.f};
  for (int page = 0; page < LevelSelection::kPageCount; ++page) {
    // The pages use the same tile positions, so two pages shown at once would cover each other.
    GameObject& chapter = w.create("Chapter" + std::to_string(page + 1), &missions);
    select.Chapters.push_back(chapter);
    for (int i = 0; i < LevelSelection::kLevelsPerPage; ++i) {
      // Levels count from one and run on across pages: the first tile of the second page is
      // kLevelsPerPage + 1.
      const int level = page * LevelSelection::kLevelsPerPage + i + 1;
      // The remainder picks the column and the quotient the row. For i = 7 that is column 2 and
      // row 1, so the tile is centred at (0, -110).
      const UiRect r = centred(columns[i % 5], rows[i / 5], 210.f, 210.f);
      // The level number serves as object name, caption and click argument. Since the tiles share
      // one operation, the argument is what tells them apart.
      Button& b = button(w, chapter, "Level" + std::to_string(level), std::to_string(level), r,
                         select, "Onlevelclick", std::to_string(level));
      // The order of children matters: button() has already added the caption as child 0, so the
      // lock becomes child 1 and the marker child 2. The lock takes the button's own rect because
      // rects refer to the screen, and it starts visible.
      GameObject& lock = panel(w, b.object(), "Lock", r, palette::lock);  // child 1
      // The padlock sits in the tile's corner, so the locked mission's
      // number still reads under the veil.
      lock.get<Image>()->sprite = "level_locked";
      // A thin bar inside the tile's lower edge, hidden at first. The tile reaches 105 below its
      // centre; the bar, centred 95 below and 14 high, covers 88 to 102.
      GameObject& marker = panel(w, b.object(), "Selected", rectAt(0.5f, 0.5f, r.offset.x, r.offset.y - 95.f, 170.f, 14.f), palette::gold, false);
      // Both lists grow by one entry per tile, so they share an index: level 8 is entry 7 in each.
      // Adding to one without the other would shift the markers against the tiles.
      select.levels.push_back(b.object());
      select.selectedbtnanim.push_back(marker);
    }
  }
  button(w, missions, "Previous", "<", centred(-840.f, 20.f, 120.f, 160.f), select, "OnPreviousClick", {}, palette::quietButton);
  // "OnNextclick" here and "OnNext" on the NEWEST MISSION button below are two different
  // operations; mixing up the names would still compile.
  button(w, missions, "Next", ">", centred(840.f, 20.f, 120.f, 160.f), select, "OnNextclick", {}, palette::quietButton);
  button(w, missions, "Back", "BACK", rectAt(0.f, 0.f, 150.f, 80.f, 240.f, 100.f), select, "Onback", {}, palette::quietButton);
  button(w, missions, "Play", "PLAY", centred(-200.f, -340.f, 360.f, 120.f), select, "OnPlayClick");
  button(w, missions, "Newest", "NEWEST MISSION", centred(220.f, -340.f, 420.f, 120.f), select, "OnNext");
  // The button gets a parent object of its own, and it is this parent that `select` receives, so
  // whatever is put under it can be shown or hidden as a group.
  GameObject& unlock = w.create("UnlockVideo", &missions);
  Button& unlockVideo = button(w, unlock, "Unlock", "UNLOCK NEXT (VIDEO)", rectAt(1.f, 0.f, -260.f, 80.f, 440.f, 100.f), select, "OnUnlockwatchvideoclick", {}, palette::good);
  // The unlock pays only after a rewarded video went on screen.
  bindRewardedOffer(unlockVideo, select, "OnUnlockwatchvideoclick");
  select.watchvideobuttons = unlock;
  return select;
}

// Builds the panel's rows and stores each control in `settings`, while each control calls back
// into `settings` by operation name. SettingsPanel is set first, and buildMainMenu relies on it
// after this call.
void buildSettingsPanel(World& w, GameObject& canvasRoot, SettingManager& settings) {
  GameObject& p = dialog(w, canvasRoot, "SettingsPanel", centred(0.f, 0.f, 1300.f, 960.f));
  settings.SettingsPanel = p;
  label(w, p, "Title", "SETTINGS", centred(0.f, 410.f, 800.f, 90.f), 64.f, palette::gold);

  // Makes one labelled switch. Scrollbar and Button share an object and a rect, so the area that
  // reacts to a tap is exactly the visible switch. The caller stores the returned scrollbar.
  auto toggle = [&](const char* name, const char* caption, float y, const char* op) -> Scrollbar& {
    label(w, p, std::string(name) + "Label", caption, centred(-350.f, y, 360.f, 70.f), 40.f);
    GameObject& o = w.create(name, &p);
    Scrollbar& bar = o.add<Scrollbar>();
    bar.rect = centred(200.f, y, 220.f, 70.f);
    bar.color = palette::good;
    Button& b = o.add<Button>();  // tapping the switch flips it
    b.rect = bar.rect;
    b.color = Color{1.f, 1.f, 1.f, 0.f};  // the switch shows; its button does not
    b.onClick.push_back({Ref<Script>(&settings), op, ""});
    return bar;
  };
  settings.soundToggle = &toggle("Sound", "SOUND", 300.f, "ToggleSound");
  settings.musicToggle = &toggle("Music", "MUSIC", 200.f, "ToggleMusic");

  label(w, p, "VolumeLabel", "VOLUME", centred(-350.f, 100.f, 360.f, 70.f), 40.f);
  Slider& volume = slider(w, p, "Volume", centred(200.f, 100.f, 500.f, 40.f), 0.f, 1.f, 1.f);
  // The callback is attached after slider() has set the starting value, so building the panel
  // cannot run SetVolume with the placeholder 1.
  volume.onValueChanged.push_back({Ref<Script>(&settings), "SetVolume", ""});
  settings.volumeSlider = &volume;
  label(w, p, "SensitivityLabel", "AIM SENSITIVITY", centred(-350.f, 0.f, 360.f, 70.f), 40.f);
  // The range starts at 0.2 rather than zero, so the slider cannot turn aiming off altogether.
  Slider& sens = slider(w, p, "Sensitivity", centred(200.f, 0.f, 500.f, 40.f), 0.2f, 3.f, 1.f);
  sens.onValueChanged.push_back({Ref<Script>(&settings), "SetSensitivity", ""});
  settings.sensitivitySlider = &sens;

  label(w, p, "QualityLabel", "GRAPHICS", centred(-350.f, -100.f, 360.f, 70.f), 40.f);
  settings.UnSelectedButtonSprite = "button_unselected";
  settings.SelectedButtonSprite = "button_selected";
  // The three buttons share one operation and differ in the argument, "0" for low up to "2" for
  // high. The order must agree with how SetQuality reads it.
  settings.lowQualityButton = &button(w, p, "Low", "LOW", centred(0.f, -100.f, 180.f, 80.f), settings, "SetQuality", "0", palette::quietButton);
  settings.mediumQualityButton = &button(w, p, "Medium", "MEDIUM", centred(200.f, -100.f, 180.f, 80.f), settings, "SetQuality", "1", palette::quietButton);
  settings.highQualityButton = &button(w, p, "High", "HIGH", centred(400.f, -100.f, 180.f, 80.f), settings, "SetQuality", "2", palette::quietButton);

  label(w, p, "KillCameraLabel", "KILL CAMERA", centred(-350.f, -200.f, 360.f, 70.f), 40.f);
  // Same pattern as the quality row, but here "0" is the full version and "2" leaves the camera
  // out.
  settings.fullKillCameraButton = &button(w, p, "KillCameraFull", "FULL", centred(0.f, -200.f, 180.f, 80.f), settings, "SetKillCamera", "0", palette::quietButton);
  settings.shortKillCameraButton = &button(w, p, "KillCameraShort", "SHORT", centred(200.f, -200.f, 180.f, 80.f), settings, "SetKillCamera", "1", palette::quietButton);
  settings.skipKillCameraButton = &button(w, p, "KillCameraSkip", "SKIP", centred(400.f, -200.f, 180.f, 80.f), settings, "SetKillCamera", "2", palette::quietButton);

  button(w, p, "Wifi", "WI-FI", centred(-200.f, -305.f, 240.f, 80.f), settings, "OpenWifiSettings", {}, palette::quietButton);
  button(w, p, "Data", "MOBILE DATA", centred(100.f, -305.f, 300.f, 80.f), settings, "OpenDataSettings", {}, palette::quietButton);
  button(w, p, "Close", "CLOSE", centred(0.f, -410.f, 300.f, 90.f), settings, "CloseSettingsPanel");
}

// Creates the manager scripts first, because the builders below take them by reference and fill in
// their fields. The panels follow in drawing order.
void buildMainMenu(World& w) {
  w.engine().service<RenderSettings>().skybox = "menu_skyline";
  addAdsManager(w);
  buildBackdrop(w);
  buildMusic(w);
  buildSoundManager(w);
  GameObject& subObj = w.create("MainMenuSubManager");
  MainMenuSubManager& sub = subObj.add<MainMenuSubManager>();

  GameObject& root = canvas(w);
  // The managers hang from the canvas rather than from MainPanel, so hiding the main panel does
  // not switch off the scripts that have to bring it back.
  GameObject& menuObj = w.create("MenuManager", &root);
  mainmenu& menu = menuObj.add<mainmenu>();
  GameObject& menuSound = w.create("MenuSound", &root);
  menu.source = &menuSound.add<AudioSource>();
  menu.btnsound = "btnclick";
  menu.welcome = "welcome";
  GameObject& settingsObj = w.create("SettingsManager", &root);
  SettingManager& settings = settingsObj.add<SettingManager>();

  GameObject& mainPanel = w.create("MainPanel", &root);
  sub.mainMenuPanel = mainPanel;
  settings.MainMenuPanel = mainPanel;
  buildHeader(w, mainPanel, menu);
  buildMainButtons(w, mainPanel, menu, settings);
  buildLoginPanel(w, root, sub);
  const RewardsMenuObjects rewards = addRewardsToMainMenu(w, root, mainPanel);
  // The three pointers are dereferenced directly, so addRewardsToMainMenu has to return all of
  // them set.
  sub.dailyRewardMainPanel = *rewards.dailyRewardMainPanel;
  sub.timeRewardMainPanel = *rewards.timeRewardMainPanel;
  menu.Achievement = *rewards.achievementPanel;

  // Later children draw on top: dialogs above panels, loading screens last.
  LevelSelection& select = buildMissionPanel(w, root, menu);
  buildSettingsPanel(w, root, settings);
  // Has to follow buildSettingsPanel, which sets the reference read here. If it is empty, the
  // controls panel is left out and the rest of the menu is still built.
  if (GameObject* settingsPanel = settings.SettingsPanel.get()) buildControlsPanel(w, root, *settingsPanel);
  buildPrivacy(w, root, menu, sub);
  buildNameDialogs(w, root, menu);

  GameObject& loading = backdrop(w, root, "Loading", false);
  label(w, loading, "Title", "LOADING...", centred(0.f, 0.f, 800.f, 120.f), 72.f, palette::gold);
  // One hidden screen serves both scripts. It is separate from the "LoadingScreen" that
  // sceneLoader adds last, above everything else on the canvas.
  menu.loading = loading;
  select.loading = loading;
  sceneLoader(w, root);
}

}  // namespace

void registerMainMenuScene() {
  addScene("mainmenu", buildMainMenu);
}

}  // namespace sniper
