// The controls settings on the real main menu: bad stored values read as
// the defaults with one error line each, every switch and step written and applied to
// the arrangement at once, dragged places saved and read back by a new run
// on the same save, the edit mode, and the mission's look settings.
#include "settings/ControlSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "menus/MenuTestSupport.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/ui/ControlArrangement.h"
#include "settings/SettingManager.h"

namespace sniper {
namespace {

class ControlSettingsTest : public test::MenuFixture {
 protected:
  void openMenu() {
    store().setInt(keys::privacyvalue, 1);
    store().setString(keys::username, "Hawk");
    open("mainmenu");
  }
  ControlArrangement& arrangement() { return engine.service<ControlArrangement>(); }
  std::size_t errorsSince(std::uint64_t mark) {
    std::size_t n = 0;
    for (const LogLine* l : log().since(mark)) n += l->channel == LogChannel::Error;
    return n;
  }
};

TEST_F(ControlSettingsTest, BadStoredValuesReadAsTheDefaultsWithOneErrorLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(Store&)> write;
    std::function<void(Engine&)> check;
  };
  const Case cases[] = {
      {"control size too large", [](Store& s) { s.setInt(keys::ControlSizeValue, 7); },
       [](Engine& e) {
         EXPECT_EQ(e.service<ControlArrangement>().sizeStep(), 1);
         EXPECT_EQ(ControlSettings::GetControlSize(e), 1);
       }},
      {"control size negative", [](Store& s) { s.setInt(keys::ControlSizeValue, -3); },
       [](Engine& e) { EXPECT_EQ(e.service<ControlArrangement>().sizeStep(), 1); }},
      {"text size out of range", [](Store& s) { s.setInt(keys::TextSizeValue, 4); },
       [](Engine& e) { EXPECT_EQ(e.service<ControlArrangement>().textStep(), 0); }},
      {"look sensitivity not a number", [nan](Store& s) { s.setFloat(keys::SensitivityValue, nan); },
       [](Engine& e) { EXPECT_FLOAT_EQ(ControlSettings::GetLookSensitivity(e), 1.f); }},
      {"look sensitivity far too high", [](Store& s) { s.setFloat(keys::SensitivityValue, 50.f); },
       [](Engine& e) { EXPECT_FLOAT_EQ(ControlSettings::GetLookSensitivity(e), 1.f); }},
      {"scoped sensitivity too low", [](Store& s) { s.setFloat(keys::ScopedSensitivityValue, 0.01f); },
       [](Engine& e) { EXPECT_FLOAT_EQ(ControlSettings::GetScopedSensitivity(e), 1.f); }},
      {"hand flag not a flag", [](Store& s) { s.setInt(keys::LeftHandedFlag, 9); },
       [](Engine& e) { EXPECT_FALSE(e.service<ControlArrangement>().leftHanded); }},
      {"scoped sensitivity infinite",
       [](Store& s) { s.setFloat(keys::ScopedSensitivityValue, std::numeric_limits<float>::infinity()); },
       [](Engine& e) { EXPECT_FLOAT_EQ(ControlSettings::GetScopedSensitivity(e), 1.f); }},
      {"unreadable control places",
       [](Store& s) { s.setString(keys::ControlPositions, "178 FIRE -40 30\nrubbish\n178 Zoom nan 2\n0 Crouch 1 1"); },
       [](Engine& e) {
         EXPECT_EQ(e.service<ControlArrangement>().offset("FIRE", 178), Vec2(-40.f, 30.f));
         EXPECT_FALSE(e.service<ControlArrangement>().offset("Zoom", 178));
         EXPECT_EQ(e.store().getString(keys::ControlPositions, ""), "178 FIRE -40 30\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : store().dump()) store().remove(entry.key);
    c.write(store());
    const auto mark = log().mark();
    openMenu();
    // Any sensitivity check logs at most once; the size, text and places
    // are checked as the menu starts.
    ControlSettings::GetLookSensitivity(engine);
    ControlSettings::GetScopedSensitivity(engine);
    c.check(engine);
    EXPECT_EQ(errorsSince(mark), 1u);
    // Reported once: the next start of a scene is quiet.
    const auto again = log().mark();
    openMenu();
    ControlSettings::GetLookSensitivity(engine);
    ControlSettings::GetScopedSensitivity(engine);
    EXPECT_EQ(errorsSince(again), 0u);
  }
}

TEST_F(ControlSettingsTest, PanelSwitchesAndStepsAreSavedAndAppliedAtOnce) {
  openMenu();
  ASSERT_TRUE(press("OpenSettingsPanel"));
  ASSERT_TRUE(press("OpenControlsPanel"));
  EXPECT_TRUE(shown("Canvas/ControlsPanel"));
  EXPECT_FALSE(shown("Canvas/SettingsPanel"));
  auto switchAt = [&](const char* name) { return find(std::string("Canvas/ControlsPanel/") + name)->get<Scrollbar>()->value; };
  EXPECT_FLOAT_EQ(switchAt("LeftHanded"), 0.f);
  EXPECT_FLOAT_EQ(switchAt("Vibration"), 1.f);

  press("ToggleLeftHanded");
  EXPECT_EQ(key(keys::LeftHandedFlag), 1);
  EXPECT_TRUE(arrangement().leftHanded);
  EXPECT_FLOAT_EQ(switchAt("LeftHanded"), 1.f);
  press("SetControlSize", "2");
  EXPECT_EQ(key(keys::ControlSizeValue), 2);
  EXPECT_EQ(arrangement().sizeStep(), 2);
  EXPECT_EQ(find("Canvas/ControlsPanel/SizeLARGE")->get<Image>()->sprite, "button_selected");
  EXPECT_EQ(find("Canvas/ControlsPanel/SizeNORMAL")->get<Image>()->sprite, "button_unselected");
  press("SetTextSize", "1");
  EXPECT_EQ(arrangement().textStep(), 1);
  press("ToggleInvertLook");
  EXPECT_EQ(key(keys::InvertLookFlag), 1);
  press("ToggleHighContrastReticle");
  EXPECT_TRUE(arrangement().highContrastReticle);
  // The vibration switch works the settings' own key, which the vibrator obeys.
  press("ToggleVibration");
  EXPECT_EQ(SettingManager::GetVibrationFlag(engine), 0);
  EXPECT_FALSE(SettingManager::Vibrate(engine));
  EXPECT_FLOAT_EQ(switchAt("Vibration"), 0.f);
  Slider& scoped = *find("Canvas/ControlsPanel/ScopedSensitivity")->get<Slider>();
  scoped.setValue(0.5f, true);
  EXPECT_FLOAT_EQ(store().getFloat(keys::ScopedSensitivityValue, 0.f), 0.5f);

  press("CloseControlsPanel");
  EXPECT_TRUE(shown("Canvas/SettingsPanel"));

  // The mission turns the saved look settings into the player's.
  open("gameplay");
  FpsPlayer* player = world().findFirst<FpsPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->scopedLookSensitivity, 0.5f);
  EXPECT_TRUE(player->invertLook);
  EXPECT_TRUE(arrangement().leftHanded);
}

TEST_F(ControlSettingsTest, DraggedPlacesAreKeptForANewRunOnTheSameSave) {
  openMenu();
  press("OpenSettingsPanel");
  press("OpenControlsPanel");
  press("EditControls");
  EXPECT_TRUE(arrangement().editing);
  EXPECT_TRUE(shown("Canvas/ControlsEditor"));
  // What a finger does in the window: the arrangement moves, the script saves.
  arrangement().setOffset("FIRE", 178, {-120.f, 40.f});
  frame();
  EXPECT_EQ(store().getString(keys::ControlPositions, ""), "178 FIRE -120 40\n");
  press("DoneEditing");
  EXPECT_FALSE(arrangement().editing);
  EXPECT_TRUE(shown("Canvas/ControlsPanel"));

  // A new run: a fresh arrangement, filled from the store when a scene starts.
  arrangement().clearAll();
  arrangement().leftHanded = true;
  open("gameplay");
  EXPECT_EQ(arrangement().offset("FIRE", 178), Vec2(-120.f, 40.f));
  EXPECT_FALSE(arrangement().leftHanded);

  // Reset takes this screen shape's places away, for either hand.
  arrangement().setOffset("Zoom", -178, {10.f, 0.f});
  arrangement().setOffset("FIRE", 217, {5.f, 5.f});
  openMenu();
  arrangement().setOffset("Zoom", -178, {10.f, 0.f});
  arrangement().setOffset("FIRE", 217, {5.f, 5.f});
  press("ResetControls");
  EXPECT_FALSE(arrangement().offset("FIRE", 178));
  EXPECT_FALSE(arrangement().offset("Zoom", -178));
  EXPECT_TRUE(arrangement().offset("FIRE", 217));
  EXPECT_EQ(store().getString(keys::ControlPositions, ""), "217 FIRE 5 5\n");
}

TEST_F(ControlSettingsTest, LeavingTheSceneEndsTheEditMode) {
  openMenu();
  press("OpenSettingsPanel");
  press("OpenControlsPanel");
  press("EditControls");
  ASSERT_TRUE(arrangement().editing);
  open("gameplay");
  EXPECT_FALSE(arrangement().editing);
}

}  // namespace
}  // namespace sniper
