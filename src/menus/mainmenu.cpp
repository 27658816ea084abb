// Main menu start-up, the privacy and name flow, and the menu buttons.
#include "menus/mainmenu.h"

#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {


// Loads the saved level, coins, name and privacy flag into the widgets at start; after that the
// button handlers move the player through the dialogs and on to other scenes. Accepting the
// privacy notice opens the name dialog, where settext writes the typed name to the store.
// Onloginclick reads it back from there, so the two steps share the name through the store and not
// through the input field.
void mainmenu::onStart() {
  SavedState saved(engine().store());
  levelvalue = saved.levelvalueForMenus();
  // The value read is written back, so the store holds the same level that the menu shows.
  saved.setLevelvalue(levelvalue);
  // As a float sum: a huge saved level must not overflow the addition.
  if (Slider* s = levelvalueslider.get()) s->setValue(static_cast<float>(levelvalue) + 5.f);
  if (Text* t = userlevelno.get()) t->text = std::to_string(levelvalue);

  coinsvalue = saved.coinsvalue();
  saved.setCoinsvalue(coinsvalue);
  if (Text* t = coinstext.get()) t->text = std::to_string(coinsvalue);

  username = saved.username();
  if (Text* t = userprofiletext.get()) t->text = username.value_or("");

  privacypolicyvalue = saved.privacyvalue();
  if (privacypolicyvalue == 0) setShown(privacypolicy, true);
  // This covers a player who accepted the notice earlier but has no stored name. While the flag is
  // still 0, Oncontinueclick opens the dialog instead.
  if (!username && privacypolicyvalue == 1) setShown(logindialog, true);
}

void mainmenu::click() {
  if (AudioSource* s = source.get()) s->playOneShot(btnsound);
}

// Stored while typed, so leaving the dialog still keeps the name.
void mainmenu::settext() {
  std::string typed;
  if (InputField* field = inputfieldtext.get()) typed = field->text;
  username = typed;
  SavedState(engine().store()).setUsername(typed);
  if (Button* b = loginbtn.get()) b->interactable = true;
}

void mainmenu::Onloginclick() {
  setShown(welcomedialog, true);
  if (AudioSource* s = source.get()) s->playOneShot(welcome);
  click();
  setShown(logindialog, false);
  // With no name stored, both texts become empty.
  const std::string name = SavedState(engine().store()).username().value_or("");
  if (Text* t = welcometext.get()) t->text = name;
  if (Text* t = userprofiletext.get()) t->text = name;
  // The call is made by name, so this string must match the one registered in describe().
  invoke("disabledialog", 1.0);
}

void mainmenu::disabledialog() { setShown(welcomedialog, false); }

void mainmenu::Oncontinueclick() {
  SavedState(engine().store()).setPrivacyvalue(1);
  click();
  setShown(privacypolicy, false);
  setShown(logindialog, true);
}

void mainmenu::OnMissionclick() {
  click();
  setShown(missiondialog, true);
}

void mainmenu::OnStartClick() { SceneLoader::request(world(), scenes::gameplay); }

void mainmenu::OnPlayclick() {
  setShown(loading, true);
  click();
  // Loads the scene directly behind this menu's own loading object, where the start and shop
  // buttons go through SceneLoader.
  world().loadScene(scenes::Game);
}

void mainmenu::OnShopclick() {
  click();
  SceneLoader::request(world(), scenes::gunselection);
}

void mainmenu::OnInviteclick() {
  click();
  SceneLoader::request(world(), scenes::characterselection);
}

void mainmenu::OpenAchievementpanel() { setShown(Achievement, true); }

void mainmenu::OnCloseclick() {
  object().setActive(false);
  click();
}

void mainmenu::Onrateusclick() {
  click();
  engine().app().openUrl(engine().settings().getString("rate.mainmenu"));
}

void mainmenu::Onmoreappsclick() { click(); }

void mainmenu::Onprivacypolicyclick() {
  click();
  engine().app().openUrl(engine().settings().getString("privacy.url"));
}

void mainmenu::Onexitclick() {
  click();
  engine().app().quit();
}

}  // namespace sniper
