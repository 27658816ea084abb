// Controls and text settings: their reads and writes, the arrangement they feed,
// and the controls panel with its edit mode.
#include "settings/ControlSettings.h"

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/ui/ControlArrangement.h"
#include "settings/SettingManager.h"
#include "settings/SoundManagerAdvanced.h"
#include "state/SavedState.h"

namespace sniper {

namespace {
// Keeps the player's control and text choices in the store and mirrors those that shape the layout
// into the shared ControlArrangement. Apply copies them across at scene start; after that, an
// operation writes the store, passes the reread value to the arrangement where it matters there,
// and redraws the panel. Dragged places flow the other way: onFrame watches the arrangement's
// revision and saves when it moves. Edit mode is a flag on the arrangement, ended by DoneEditing
// or by onDisable.
SavedState saved(Engine& engine) { return SavedState(engine.store()); }

void setActive(const ObjRef& ref, bool active) {
  if (GameObject* o = ref.get()) o->setActive(active);
}

void showSwitch(const Ref<Scrollbar>& bar, bool on) {
  if (Scrollbar* s = bar.get()) s->setValue(on ? 1.f : 0.f);
}

}  // namespace

// Only a stored 1 counts as on; the other flag readers here follow the same rule.
bool ControlSettings::GetLeftHanded(Engine& e) { return saved(e).leftHandedFlag() == 1; }
void ControlSettings::SetLeftHanded(Engine& e, bool on) { saved(e).setLeftHandedFlag(on ? 1 : 0); }

int ControlSettings::GetControlSize(Engine& e) { return saved(e).controlSizeValue(); }
void ControlSettings::SetControlSizeValue(Engine& e, int size) { saved(e).setControlSizeValue(size); }

// This value belongs to SettingManager, so both panels work from one stored number.
float ControlSettings::GetLookSensitivity(Engine& e) { return SettingManager::GetSensitivityValue_PF(e); }
float ControlSettings::GetScopedSensitivity(Engine& e) { return saved(e).scopedSensitivityValue(); }
void ControlSettings::SetScopedSensitivityValue(Engine& e, float s) { saved(e).setScopedSensitivityValue(s); }

bool ControlSettings::GetInvertLook(Engine& e) { return saved(e).invertLookFlag() == 1; }
void ControlSettings::SetInvertLook(Engine& e, bool on) { saved(e).setInvertLookFlag(on ? 1 : 0); }

int ControlSettings::GetTextSize(Engine& e) { return saved(e).textSizeValue(); }
void ControlSettings::SetTextSizeValue(Engine& e, int size) { saved(e).setTextSizeValue(size); }

bool ControlSettings::GetHighContrastReticle(Engine& e) { return saved(e).highContrastReticleFlag() == 1; }
void ControlSettings::SetHighContrastReticle(Engine& e, bool on) { saved(e).setHighContrastReticleFlag(on ? 1 : 0); }

void ControlSettings::Apply(Engine& e) {
  ControlArrangement& a = e.service<ControlArrangement>();
  a.leftHanded = GetLeftHanded(e);
  a.setSizeStep(GetControlSize(e));
  a.setTextStep(GetTextSize(e));
  a.highContrastReticle = GetHighContrastReticle(e);
  // The saved text is parsed into a separate arrangement, so the live one is touched only once the
  // number of unreadable places is known.
  ControlArrangement fresh;
  const int bad = fresh.parse(saved(e).controlPositions());
  if (bad > 0)
    e.log().error("settings: " + std::to_string(bad) + " saved control place(s) could not be read; those controls are back in their own places");
  // Replace what a previous scene left with what the store holds.
  a.clearAll();
  a.merge(fresh);
  // Writes the readable places back, which drops the unreadable entries from the store instead of
  // meeting them again at the next scene start.
  if (bad > 0) SavePositions(e);
}

void ControlSettings::SavePositions(Engine& e) {
  saved(e).setControlPositions(e.service<ControlArrangement>().serialize());
}

void ControlSettings::onStart() {
  Apply(engine());
  // Taken after Apply, whose clear and merge may move the revision; taken before, it could make
  // the first frame save what was just loaded.
  savedRevision_ = engine().service<ControlArrangement>().revision();
}

void ControlSettings::onEnable() { refresh(); }

void ControlSettings::onFrame() {
  // Every place the player drags a control to is kept at once.
  const std::uint64_t now = engine().service<ControlArrangement>().revision();
  // Several changes between two frames lead to one save, and a frame without a change writes
  // nothing.
  if (now == savedRevision_) return;
  savedRevision_ = now;
  SavePositions(engine());
}

// Looks the service up with a null test, so a missing arrangement is tolerated here. DoneEditing
// clears the flag itself, so a later disable does not save a second time.
void ControlSettings::onDisable() {
  // Leaving the scene (or hiding the panel's holder) ends the edit mode.
  if (auto* a = engine().findService<ControlArrangement>(); a && a->editing) {
    a->editing = false;
    SavePositions(engine());
  }
}

void ControlSettings::refresh() {
  Engine& e = engine();
  showSwitch(leftHandedToggle, GetLeftHanded(e));
  showSwitch(invertLookToggle, GetInvertLook(e));
  showSwitch(vibrationToggle, SettingManager::GetVibrationFlag(e) == 1);
  showSwitch(highContrastToggle, GetHighContrastReticle(e));
  if (Slider* s = scopedSensitivitySlider.get()) s->setValue(GetScopedSensitivity(e));
  select(sizeButtons, GetControlSize(e));
  select(textButtons, GetTextSize(e));
}

// The position in the list is the value it stands for, so the buttons must be listed in value
// order: chosen 1 highlights the second and gives the others the unselected sprite. Empty
// references and buttons without an Image are skipped.
void ControlSettings::select(const std::vector<Ref<Button>>& buttons, int chosen) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (Button* b = buttons[i].get())
      if (Image* image = b->object().get<Image>())
        image->sprite = static_cast<int>(i) == chosen ? SelectedButtonSprite : UnSelectedButtonSprite;
}

void ControlSettings::click() {
  if (SoundManagerAdvanced* sound = SoundManagerAdvanced::Instance(engine())) sound->PlayButtonClip();
}

void ControlSettings::OpenControlsPanel() {
  setActive(ReturnPanel, false);
  setActive(ControlsPanel, true);
  // Showing ControlsPanel need not enable the object this script sits on, so onEnable cannot be
  // relied on to bring the switches up to date.
  refresh();
  click();
}

void ControlSettings::CloseControlsPanel() {
  setActive(ControlsPanel, false);
  setActive(ReturnPanel, true);
  click();
}

void ControlSettings::ToggleLeftHanded() {
  Engine& e = engine();
  SetLeftHanded(e, !GetLeftHanded(e));
  e.service<ControlArrangement>().leftHanded = GetLeftHanded(e);
  e.log().info(std::string("settings: controls for the ") + (GetLeftHanded(e) ? "left" : "right") + " hand");
  refresh();
  click();
}

void ControlSettings::SetControlSize(int size) {
  Engine& e = engine();
  SetControlSizeValue(e, size);
  // Passes on what the accessor returns, not the argument, so the layout and the highlighted
  // button agree even if size lies outside 0 to 2.
  e.service<ControlArrangement>().setSizeStep(GetControlSize(e));
  refresh();
  click();
}

void ControlSettings::SetScopedSensitivity() {
  // No refresh or click here: the slider already shows its value, and a sound at each change would
  // repeat throughout a drag.
  if (Slider* s = scopedSensitivitySlider.get()) SetScopedSensitivityValue(engine(), s->value);
}

void ControlSettings::ToggleInvertLook() {
  // Inverted look has no place in the arrangement, so the store is the only thing to update.
  SetInvertLook(engine(), !GetInvertLook(engine()));
  refresh();
  click();
}

void ControlSettings::ToggleVibration() {
  Engine& e = engine();
  SettingManager::SetVibrationFlag(e, SettingManager::GetVibrationFlag(e) == 1 ? 0 : 1);
  refresh();
  click();
}

void ControlSettings::SetTextSize(int size) {
  Engine& e = engine();
  SetTextSizeValue(e, size);
  e.service<ControlArrangement>().setTextStep(GetTextSize(e));
  refresh();
  click();
}

void ControlSettings::ToggleHighContrastReticle() {
  Engine& e = engine();
  SetHighContrastReticle(e, !GetHighContrastReticle(e));
  e.service<ControlArrangement>().highContrastReticle = GetHighContrastReticle(e);
  refresh();
  click();
}

void ControlSettings::EditControls() {
  engine().service<ControlArrangement>().editing = true;
  // This script must not sit inside ControlsPanel: disabling its own object would run onDisable,
  // which ends the edit mode just begun.
  setActive(ControlsPanel, false);
  setActive(EditorOverlay, true);
  engine().log().info("settings: moving the controls");
  click();
}

void ControlSettings::DoneEditing() {
  engine().service<ControlArrangement>().editing = false;
  // Saves directly, without waiting for onFrame to notice a place that moved since the last frame.
  SavePositions(engine());
  setActive(EditorOverlay, false);
  setActive(ControlsPanel, true);
  click();
}

void ControlSettings::ResetControls() {
  Engine& e = engine();
  ControlArrangement& a = e.service<ControlArrangement>();
  const RenderSettings& screen = e.service<RenderSettings>();
  const int aspect = ControlArrangement::aspectOf(static_cast<float>(screen.screenWidth), static_cast<float>(screen.screenHeight));
  // Places are cleared under the aspect key of the current screen and under its negative; those
  // kept for other screen shapes stay. The editing flag is left alone, so the player can go on
  // dragging.
  a.clearOffsets(aspect);
  a.clearOffsets(-aspect);
  SavePositions(e);
  e.log().info("settings: the controls are back in their own places");
  click();
}

}  // namespace sniper
