// Settings panel on the real main menu: the refresh, the sound and music
// switches (0.2/0.8 after a toggle, 0/1 after a refresh), the sliders, the
// quality buttons (3 included), the silent panel with sound off, and the
// accessors the mission uses (sensitivity, vibration).
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "platform/render/Rendering.h"
#include "settings/MusicPlayer.h"
#include "settings/SettingManager.h"
#include "support/CaseName.h"

namespace sniper {
namespace {

// The tests drive the real main menu through scene events and sliders, then compare the panel's
// widgets, the stored keys and the audio and render services. Saved values are written before
// openMenu, because the panel is filled from the store when the menu starts or when refresh runs
// again. SettingQualityTest derives from this fixture to run the same helpers over a table of
// quality levels.
class SettingManagerTest : public test::MenuFixture {
 protected:
  void openMenu() {
    store().setInt(keys::privacyvalue, 1);
    store().setString(keys::username, "Hawk");
    open("mainmenu");
  }
  float sound() { return find("Canvas/SettingsPanel/Sound")->get<Scrollbar>()->value; }
  float music() { return find("Canvas/SettingsPanel/Music")->get<Scrollbar>()->value; }
  Slider& volume() { return *find("Canvas/SettingsPanel/Volume")->get<Slider>(); }
  Slider& sensitivity() { return *find("Canvas/SettingsPanel/Sensitivity")->get<Slider>(); }
  // The selected quality button, by the sprites: "Low", "Medium", "High",
  // or "" unless exactly one is selected.
  std::string selectedQuality() {
    std::string found;
    int n = 0;
    for (const char* b : {"Low", "Medium", "High"}) {
      auto* image = find(std::string("Canvas/SettingsPanel/") + b)->get<Image>();
      if (image->sprite == "button_selected") {
        found = b;
        ++n;
      } else {
        // A sprite that is neither of the two known names fails the test here instead of passing
        // as unselected.
        EXPECT_EQ(image->sprite, "button_unselected") << b;
      }
    }
    return n == 1 ? found : "";
  }
  // Re-runs the refresh, as the panel's object becoming active does.
  void refresh() {
    GameObject* o = find("Canvas/SettingsManager");
    // The object is already active, so it has to be switched off first; only the change back to
    // active runs the refresh.
    o->setActive(false);
    o->setActive(true);
  }
  RenderSettings& render() { return engine.service<RenderSettings>(); }
  AudioSource& musicSource() { return *find("GameMusic")->get<AudioSource>(); }
};

TEST_F(SettingManagerTest, FreshInstallShowsDefaultsAndHighWhateverTheEngineRuns) {
  // Level 0 and volume 0.3 both differ from the defaults, so the values expected below can only
  // have been set by the menu.
  render().setQualityLevel(0);
  audio().setVolume(0.3f);
  openMenu();
  EXPECT_FLOAT_EQ(sound(), 1.f);
  EXPECT_FLOAT_EQ(music(), 1.f);
  EXPECT_FLOAT_EQ(volume().value, 1.f);
  EXPECT_FLOAT_EQ(sensitivity().value, 1.f);
  EXPECT_EQ(selectedQuality(), "High");
  EXPECT_FLOAT_EQ(audio().volume(), 1.f);
  // The menu's start applies the saved quality (high by default); the
  // refresh itself selects no level.
  EXPECT_EQ(render().qualityLevel(), 2);
  // Changes the renderer behind the panel's back. The panel still shows "High" because the
  // highlight follows the saved choice, not the running level.
  render().setQualityLevel(0);
  refresh();
  EXPECT_EQ(render().qualityLevel(), 0);
  EXPECT_EQ(selectedQuality(), "High");
}

TEST_F(SettingManagerTest, TheSavedQualityIsAppliedWhenTheMenuStarts) {
  struct Case {
    int saved;
    int applied;
  };
  // A value no button stores falls back to high, as SetQuality does.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Starts from a level other than the expected one: 2 when 0 is saved, otherwise 0 while 1 or 2
    // is expected. A menu that applied nothing would fail every case.
    render().setQualityLevel(c.saved == 0 ? 2 : 0);
    store().setInt(keys::QualityLevelValue, c.saved);
    openMenu();
    EXPECT_EQ(render().qualityLevel(), c.applied);
  }
}

TEST_F(SettingManagerTest, RefreshShowsSavedValues) {
  // All five values differ from their defaults (1, 1, 1, 1 and 2), so a control the refresh missed
  // would show.
  store().setInt(keys::SoundFlag, 0);
  store().setInt(keys::MusicFlag, 0);
  store().setFloat(keys::VolumeValue, 0.4f);
  store().setFloat(keys::SensitivityValue, 2.5f);
  store().setInt(keys::QualityLevelValue, 1);
  openMenu();
  EXPECT_FLOAT_EQ(sound(), 0.f);
  EXPECT_FLOAT_EQ(music(), 0.f);
  EXPECT_FLOAT_EQ(volume().value, 0.4f);
  EXPECT_FLOAT_EQ(audio().volume(), 0.4f);
  EXPECT_FLOAT_EQ(sensitivity().value, 2.5f);
  EXPECT_EQ(selectedQuality(), "Medium");
  EXPECT_FALSE(audio().paused());  // only the switch pauses
}

TEST_F(SettingManagerTest, SoundSwitchOffIsSilentOnClicksAfterResuming) {
  openMenu();
  auto mark = audio().mark();
  press("ToggleSound");
  EXPECT_FLOAT_EQ(sound(), 0.2f);
  EXPECT_EQ(key(keys::SoundFlag), 0);
  EXPECT_TRUE(audio().paused());
  // The switch-off click is silent because the sound is already off when the click would play. In
  // the other direction the device is resumed first, so that click is heard.
  EXPECT_EQ(played(mark, "btnclick"), 0);
  EXPECT_TRUE(audio().since(mark).empty());

  press("ToggleSound");
  EXPECT_FLOAT_EQ(sound(), 0.8f);
  EXPECT_EQ(key(keys::SoundFlag), 1);
  EXPECT_FALSE(audio().paused());
  // Still counted from the first mark, so it covers both presses: none for switching off, one for
  // switching on.
  EXPECT_EQ(played(mark, "btnclick"), 1);
  // The refresh sets the switch from the stored flag, which moves it from the toggle's 0.8 to 1.
  refresh();
  EXPECT_FLOAT_EQ(sound(), 1.f);
}

TEST_F(SettingManagerTest, MusicSwitchUsesZeroAndOneAndSwitchesTheMusic) {
  openMenu();
  ASSERT_TRUE(musicSource().isPlaying());
  auto mark = audio().mark();
  press("ToggleMusic");
  EXPECT_FLOAT_EQ(music(), 0.f);
  EXPECT_EQ(key(keys::MusicFlag), 0);
  EXPECT_TRUE(musicSource().mute);
  EXPECT_FALSE(musicSource().isPlaying());
  // Clicks depend on the sound flag and not on the music flag, so switching the music off is still
  // heard.
  EXPECT_EQ(played(mark, "btnclick"), 1);

  press("ToggleMusic");
  EXPECT_FLOAT_EQ(music(), 1.f);
  EXPECT_EQ(key(keys::MusicFlag), 1);
  EXPECT_FALSE(musicSource().mute);
  // The music was already playing when the mark was taken, so the one start counted here is the
  // restart by the switch.
  EXPECT_EQ(played(mark, "music"), 1);
  EXPECT_EQ(played(mark, "btnclick"), 2);
}

TEST_F(SettingManagerTest, SavedMusicOffKeepsTheMusicSilentFromTheStart) {
  store().setInt(keys::MusicFlag, 0);
  // Taken before the menu opens, so that music started and stopped again during the load would be
  // counted; isPlaying alone would miss it.
  const auto mark = audio().mark();
  openMenu();
  frames(5);
  EXPECT_EQ(played(mark, "music"), 0);
  EXPECT_FALSE(musicSource().isPlaying());
}

TEST_F(SettingManagerTest, SlidersStoreWhatTheyReportWithoutAClick) {
  openMenu();
  const auto mark = audio().mark();
  volume().setValue(0.25f, true);
  // The fallback of -1 is not a value the slider was given, so a key that was never written fails
  // the check.
  EXPECT_FLOAT_EQ(store().getFloat(keys::VolumeValue, -1.f), 0.25f);
  EXPECT_FLOAT_EQ(audio().volume(), 0.25f);
  sensitivity().setValue(1.75f, true);
  EXPECT_FLOAT_EQ(SettingManager::GetSensitivityValue_PF(engine), 1.75f);
  EXPECT_TRUE(audio().since(mark).empty());
}

// The level applied and the level stored are listed apart from the button's argument because they
// differ for unknown levels: 3 gives 2 and 2.
struct QualityCase {
  int pressed;
  int engineLevel;
  int stored;
  const char* selected;  // after the press, starting from "Medium"
};

class SettingQualityTest : public SettingManagerTest,
                           public ::testing::WithParamInterface<QualityCase> {};

TEST_P(SettingQualityTest, SelectsStoresAndHighlights) {
  const QualityCase c = GetParam();
  openMenu();
  // A fresh panel shows "High", which would hide the difference between a kept highlight and one
  // moved by the fallback. From "Medium", pressing 3 gives level 2 with "Medium" still
  // highlighted.
  press("SetQuality", "1");
  ASSERT_EQ(selectedQuality(), "Medium");
  const auto mark = audio().mark();
  press("SetQuality", std::to_string(c.pressed));
  EXPECT_EQ(render().qualityLevel(), c.engineLevel);
  EXPECT_EQ(key(keys::QualityLevelValue), c.stored);
  EXPECT_EQ(selectedQuality(), c.selected);
  EXPECT_EQ(played(mark, "btnclick"), 1);
}

// An unknown level falls back to high but keeps the old highlight.
INSTANTIATE_TEST_SUITE_P(Levels, SettingQualityTest,
                         ::testing::Values(QualityCase{0, 0, 0, "Low"},
                                           QualityCase{1, 1, 1, "Medium"},
                                           QualityCase{2, 2, 2, "High"},
                                           QualityCase{3, 2, 2, "Medium"},
                                           QualityCase{-1, 2, 2, "Medium"}),
                         [](const auto& i) { return "Pressed" + test::namePart(i.param.pressed); });

// The kill camera's three buttons: the choice is stored and highlighted; an
// unknown choice changes nothing. A fresh install plays the full film.
TEST_F(SettingManagerTest, KillCameraChoiceIsStoredAndHighlighted) {
  openMenu();
  // Joins the names of all highlighted buttons, so two highlights at once give a string that
  // matches no expected name.
  auto selected = [&] {
    std::string found;
    for (const char* b : {"KillCameraFull", "KillCameraShort", "KillCameraSkip"})
      if (find(std::string("Canvas/SettingsPanel/") + b)->get<Image>()->sprite == "button_selected")
        found += b;
    return found;
  };
  EXPECT_EQ(selected(), "KillCameraFull");
  EXPECT_EQ(SettingManager::GetKillCameraValue(engine), SettingManager::kKillCameraFull);
  // The order matters, as each case starts from the one before. "7" follows "2", so keeping 2
  // proves that an unknown choice is ignored; a fallback to full would store 0.
  const struct {
    const char* pressed;
    std::int32_t stored;
    const char* shows;
  } cases[] = {{"1", 1, "KillCameraShort"}, {"2", 2, "KillCameraSkip"}, {"7", 2, "KillCameraSkip"},
               {"0", 0, "KillCameraFull"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressed);
    const auto mark = audio().mark();
    press("SetKillCamera", c.pressed);
    EXPECT_EQ(key(keys::KillCameraValue), c.stored);
    EXPECT_EQ(selected(), c.shows);
    // Holds for the ignored "7" as well: the press clicks even though the choice stays as it was.
    EXPECT_EQ(played(mark, "btnclick"), 1);
  }
  // Written straight to the store, since the button event would refuse a 9. The getter and the
  // refreshed highlight must both read it as full.
  store().setInt(keys::KillCameraValue, 9);  // a value no build wrote reads as full
  EXPECT_EQ(SettingManager::GetKillCameraValue(engine), SettingManager::kKillCameraFull);
  refresh();
  EXPECT_EQ(selected(), "KillCameraFull");
}

TEST_F(SettingManagerTest, EveryPanelOperationClicksAndStaysSilentWithSoundOff) {
  openMenu();
  // Pairs of scene event and argument. Each of the six clicks once, which gives the count of 6
  // below.
  const char* ops[][2] = {{"OpenSettingsPanel", ""}, {"OpenWifiSettings", ""},
                          {"OpenDataSettings", ""},  {"ToggleMusic", ""},
                          {"SetQuality", "2"},       {"CloseSettingsPanel", ""}};
  auto mark = audio().mark();
  for (auto& op : ops) press(op[0], op[1]);
  EXPECT_EQ(played(mark, "btnclick"), 6);

  // Written to the store instead of pressing ToggleSound, which would also pause the device. The
  // silence must therefore come from checking the flag at each click.
  store().setInt(keys::SoundFlag, 0);  // never paused in this run
  mark = audio().mark();
  for (auto& op : ops) press(op[0], op[1]);
  EXPECT_EQ(played(mark, "btnclick"), 0);
  EXPECT_FALSE(audio().paused());
}

TEST_F(SettingManagerTest, OpenAndCloseSwapThePanels) {
  openMenu();
  press("OpenSettingsPanel");
  // Both panels are checked after each press, so showing one without hiding the other fails.
  EXPECT_TRUE(shown("Canvas/SettingsPanel"));
  EXPECT_FALSE(shown("Canvas/MainPanel"));
  press("CloseSettingsPanel");
  EXPECT_FALSE(shown("Canvas/SettingsPanel"));
  EXPECT_TRUE(shown("Canvas/MainPanel"));
}

TEST_F(SettingManagerTest, VibratesOnlyWhileTheFlagIsOne) {
  EXPECT_EQ(SettingManager::GetVibrationFlag(engine), 1);
  EXPECT_TRUE(SettingManager::Vibrate(engine));
  // The 2 shows that the flag is compared with 1 and not merely tested for being non-zero.
  for (int flag : {0, 2}) {
    SettingManager::SetVibrationFlag(engine, flag);
    EXPECT_FALSE(SettingManager::Vibrate(engine)) << flag;
  }
  // Only the first call reached the device; the two refused calls must not add to the count.
  EXPECT_EQ(engine.app().vibrations(), 1);
}

TEST_F(SettingManagerTest, AccessorsUseTheSavedKeysAndDefaults) {
  // No menu is opened in this test: the accessors need only the engine, and with nothing stored
  // they return their defaults.
  EXPECT_FLOAT_EQ(SettingManager::GetVolumeValue(engine), 1.f);
  EXPECT_EQ(SettingManager::GetMusicFlag(engine), 1);
  EXPECT_EQ(SettingManager::GetSoundFlag(engine), 1);
  EXPECT_FLOAT_EQ(SettingManager::GetSensitivityValue_PF(engine), 1.f);
  EXPECT_EQ(SettingManager::GetQualityValue_PF(engine), 2);
  // Despite its Get name, the overload with a second argument stores that value. The 0 differs
  // from the default of 2, so the write is visible.
  SettingManager::GetQualityValue_PF(engine, 0);
  EXPECT_EQ(key(keys::QualityLevelValue), 0);
  SettingManager::SetSensitivityValue_PF(engine, 0.5f);
  EXPECT_FLOAT_EQ(store().getFloat(keys::SensitivityValue, -1.f), 0.5f);
}

}  // namespace
}  // namespace sniper
