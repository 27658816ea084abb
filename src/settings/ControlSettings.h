// The controls panel of the settings, and the one owner of the controls
// and text keys: left-handed layout, control size, the places the player
// moved controls to, the scoped look sensitivity, inverted look, larger
// text and the high-contrast reticle (the vibration switch here writes the
// settings' own vibration key through SettingManager). The script carries
// the saved choices into the platform's ControlArrangement whenever its
// scene starts, so the window's controls and the canvas follow them at once,
// and saves every place the player drags a control to. A value the store
// holds out of range, or not a number, reads as the default with one error
// line (the saved-state accessors); unreadable saved places are dropped
// with one; the game always starts with every control on screen. Lives in
// every scene with on-screen controls, and in the menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class ControlSettings : public ScriptOf<ControlSettings> {
 public:
  static constexpr std::string_view kClass = "ControlSettings";
  static void describe(Operations<ControlSettings>& ops) {
    ops("OpenControlsPanel", &ControlSettings::OpenControlsPanel);
    ops("CloseControlsPanel", &ControlSettings::CloseControlsPanel);
    ops("ToggleLeftHanded", &ControlSettings::ToggleLeftHanded);
    ops("SetControlSize", &ControlSettings::SetControlSize);
    ops("SetScopedSensitivity", &ControlSettings::SetScopedSensitivity);
    ops("ToggleInvertLook", &ControlSettings::ToggleInvertLook);
    ops("ToggleVibration", &ControlSettings::ToggleVibration);
    ops("SetTextSize", &ControlSettings::SetTextSize);
    ops("ToggleHighContrastReticle", &ControlSettings::ToggleHighContrastReticle);
    ops("EditControls", &ControlSettings::EditControls);
    ops("DoneEditing", &ControlSettings::DoneEditing);
    ops("ResetControls", &ControlSettings::ResetControls);
  }

  // The sliders' range (the store accepts a wider one).
  static constexpr float kMinSensitivity = 0.2f;
  static constexpr float kMaxSensitivity = 3.f;

  // The panel and what it hides while it shows (scene's author sets them).
  ObjRef ControlsPanel;
  ObjRef ReturnPanel;     // shown again when the controls panel closes
  ObjRef EditorOverlay;   // DONE / RESET bar of the edit mode
  Ref<Scrollbar> leftHandedToggle;
  Ref<Scrollbar> invertLookToggle;
  Ref<Scrollbar> vibrationToggle;
  Ref<Scrollbar> highContrastToggle;
  Ref<Slider> scopedSensitivitySlider;
  std::vector<Ref<Button>> sizeButtons;  // small, normal, large
  std::vector<Ref<Button>> textButtons;  // normal, large
  std::string UnSelectedButtonSprite;
  std::string SelectedButtonSprite;

  // --- Accessors (a bad stored value reads as the default) --------------
  static bool GetLeftHanded(Engine& engine);               // "LeftHandedFlag", 0
  static void SetLeftHanded(Engine& engine, bool on);
  static int GetControlSize(Engine& engine);               // "ControlSizeValue", 1; 0..2
  static void SetControlSizeValue(Engine& engine, int size);
  static float GetLookSensitivity(Engine& engine);         // "SensitivityValue", 1
  static float GetScopedSensitivity(Engine& engine);       // "ScopedSensitivityValue", 1
  static void SetScopedSensitivityValue(Engine& engine, float sensitivity);
  static bool GetInvertLook(Engine& engine);               // "InvertLookFlag", 0
  static void SetInvertLook(Engine& engine, bool on);
  static int GetTextSize(Engine& engine);                  // "TextSizeValue", 0; 0..1
  static void SetTextSizeValue(Engine& engine, int size);
  static bool GetHighContrastReticle(Engine& engine);      // "HighContrastReticleFlag", 0
  static void SetHighContrastReticle(Engine& engine, bool on);
  // The saved choices into the platform's ControlArrangement (the places
  // the player moved controls to included; unreadable lines are dropped).
  static void Apply(Engine& engine);
  // The arrangement's places into the store.
  static void SavePositions(Engine& engine);

  void onStart() override;
  void onEnable() override;
  void onFrame() override;
  void onDisable() override;

  void OpenControlsPanel();
  void CloseControlsPanel();
  void ToggleLeftHanded();
  void SetControlSize(int size);
  void SetScopedSensitivity();
  void ToggleInvertLook();
  void ToggleVibration();
  void SetTextSize(int size);
  void ToggleHighContrastReticle();
  // Edit mode: the controls follow the player's finger; DONE ends it.
  void EditControls();
  void DoneEditing();
  // Every control of this screen shape back where the layout puts it.
  void ResetControls();

 private:
  void refresh();
  void click();
  void select(const std::vector<Ref<Button>>& buttons, int chosen);
  std::uint64_t savedRevision_ = 0;
};

}  // namespace sniper
