// The controls panel and the edit-mode bar, bound to ControlSettings.
#include "content/ControlsPanel.h"

#include <string>

#include "content/MenuWidgets.h"
#include "platform/core/World.h"
#include "settings/ControlSettings.h"

namespace sniper {

using namespace menus;

namespace {

// A two-position switch: a scroll bar that shows the state, tapped as a whole.
Scrollbar& switchRow(World& w, GameObject& p, const char* name, const char* caption, float y,
                     ControlSettings& target, const char* op) {
  // The caption spans x from -560 to -100 and the switch from 90 to 310, so the two never touch.
  label(w, p, std::string(name) + "Label", caption, centred(-330.f, y, 460.f, 70.f), 36.f);
  GameObject& o = w.create(name, &p);
  Scrollbar& bar = o.add<Scrollbar>();
  bar.rect = centred(200.f, y, 220.f, 64.f);
  bar.color = palette::good;
  Button& b = o.add<Button>();
  // The button covers exactly the bar and has zero alpha, so the bar stays visible underneath
  // while a tap anywhere on it runs the operation.
  b.rect = bar.rect;
  b.color = Color{1.f, 1.f, 1.f, 0.f};
  b.onClick.push_back({Ref<Script>(&target), op, ""});
  return bar;
}

}  // namespace

void buildControlsPanel(World& w, GameObject& canvasRoot, GameObject& settingsPanel) {
  // The script sits on its own holder under the canvas, not on either panel, so hiding the
  // settings or the controls panel does not deactivate it.
  GameObject& holder = w.create("ControlSettings", &canvasRoot);
  ControlSettings& controls = holder.add<ControlSettings>();
  controls.ReturnPanel = settingsPanel;
  controls.UnSelectedButtonSprite = "button_unselected";
  controls.SelectedButtonSprite = "button_selected";
  button(w, settingsPanel, "Controls", "CONTROLS", centred(440.f, -305.f, 280.f, 80.f), controls,
         "OpenControlsPanel", {}, palette::quietButton);

  // The setting rows below are 90 apart, from 365 down to -175. One more row at -265 would run
  // into the MOVE and RESET buttons, whose top edge is at -255.
  GameObject& p = panel(w, canvasRoot, "ControlsPanel", centred(0.f, 0.f, 1300.f, 1040.f), palette::dialog, false);
  controls.ControlsPanel = p;
  label(w, p, "Title", "CONTROLS", centred(0.f, 455.f, 800.f, 80.f), 56.f, palette::gold);

  controls.leftHandedToggle = &switchRow(w, p, "LeftHanded", "LEFT-HANDED", 365.f, controls, "ToggleLeftHanded");
  label(w, p, "SizeLabel", "CONTROL SIZE", centred(-330.f, 275.f, 460.f, 70.f), 36.f);
  const char* sizes[] = {"SMALL", "NORMAL", "LARGE"};
  // The index is both the place in sizeButtons and the argument sent as text, so the order of the
  // captions matters: LARGE is entry 2 and sends "2". Centres at 10, 210 and 410 with a width of
  // 180 leave gaps of 20.
  for (int k = 0; k < 3; ++k)
    controls.sizeButtons.push_back(&button(w, p, std::string("Size") + sizes[k], sizes[k],
                                           centred(10.f + 200.f * k, 275.f, 180.f, 70.f), controls,
                                           "SetControlSize", std::to_string(k), palette::quietButton));
  label(w, p, "ScopedLabel", "SCOPED AIM SENSITIVITY", centred(-330.f, 185.f, 460.f, 70.f), 36.f);
  // The limits come from ControlSettings, so a change to its range moves the slider's ends too.
  Slider& scoped = slider(w, p, "ScopedSensitivity", centred(200.f, 185.f, 500.f, 40.f),
                          ControlSettings::kMinSensitivity, ControlSettings::kMaxSensitivity, 1.f);
  scoped.onValueChanged.push_back({Ref<Script>(&controls), "SetScopedSensitivity", ""});
  controls.scopedSensitivitySlider = &scoped;
  controls.invertLookToggle = &switchRow(w, p, "InvertLook", "INVERT LOOK UP/DOWN", 95.f, controls, "ToggleInvertLook");
  controls.vibrationToggle = &switchRow(w, p, "Vibration", "VIBRATION", 5.f, controls, "ToggleVibration");
  label(w, p, "TextLabel", "TEXT SIZE", centred(-330.f, -85.f, 460.f, 70.f), 36.f);
  const char* texts[] = {"NORMAL", "LARGE"};
  // Indexed like the sizes, but NORMAL is 0 here and 1 there, so the two sets of numbers are not
  // interchangeable.
  for (int k = 0; k < 2; ++k)
    controls.textButtons.push_back(&button(w, p, std::string("Text") + texts[k], texts[k],
                                           centred(10.f + 200.f * k, -85.f, 180.f, 70.f), controls,
                                           "SetTextSize", std::to_string(k), palette::quietButton));
  controls.highContrastToggle =
      &switchRow(w, p, "HighContrast", "HIGH-CONTRAST RETICLE", -175.f, controls, "ToggleHighContrastReticle");

  button(w, p, "Move", "MOVE CONTROLS", centred(-300.f, -300.f, 400.f, 90.f), controls, "EditControls");
  button(w, p, "Reset", "RESET PLACES", centred(150.f, -300.f, 400.f, 90.f), controls, "ResetControls", {},
         palette::quietButton);
  button(w, p, "Back", "BACK", centred(0.f, -430.f, 300.f, 90.f), controls, "CloseControlsPanel");

  // The edit mode: the menu dims (and takes no presses), a bar at the top
  // says what to do, DONE ends it.
  GameObject& editor = panel(w, canvasRoot, "ControlsEditor", fullScreen(), Color{0.f, 0.f, 0.f, 0.55f}, false);
  // A sibling of the controls panel rather than its child, so it can be shown while that panel is
  // hidden.
  controls.EditorOverlay = editor;
  label(w, editor, "Hint", "DRAG A CONTROL TO MOVE IT", rectAt(0.5f, 1.f, 0.f, -70.f, 1000.f, 80.f), 44.f,
        palette::gold);
  // Placed from the top centre of the screen: DONE spans x from -320 to -20 and RESET from 20 to
  // 320, both starting 20 below the hint.
  button(w, editor, "Done", "DONE", rectAt(0.5f, 1.f, -170.f, -180.f, 300.f, 100.f), controls, "DoneEditing");
  button(w, editor, "Reset", "RESET", rectAt(0.5f, 1.f, 170.f, -180.f, 300.f, 100.f), controls, "ResetControls",
         {}, palette::quietButton);
}

}  // namespace sniper
