// Settings accessors over the saved state, and the panel's refresh, toggles,
// sliders and quality buttons.
#include "settings/SettingManager.h"

#include "platform/core/ObjectRefs.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "settings/MusicPlayer.h"
#include "settings/SoundManagerAdvanced.h"
#include "state/SavedState.h"

namespace sniper {

namespace {
// Reads and writes the settings in the store and drives the panel that changes them. The static
// accessors build a SavedState for each call, so scripts without a panel can use them too. The
// panel's operations store a choice and then carry it to whatever acts on it: the audio device,
// the render settings or the music players. When the panel is enabled, refresh goes from the store
// back to the widgets and also sets the device volume.
SavedState saved(Engine& engine) { return SavedState(engine.store()); }

// Sound switch positions: a toggle leaves the thumb short of the ends, a
// refresh puts it at the ends.
constexpr float kToggledOff = 0.2f;
constexpr float kToggledOn = 0.8f;
}  // namespace

float SettingManager::GetVolumeValue(Engine& e) { return saved(e).volumeValue(); }
void SettingManager::SetVolumeValue(Engine& e, float v) { saved(e).setVolumeValue(v); }
std::int32_t SettingManager::GetMusicFlag(Engine& e) { return saved(e).musicFlag(); }
void SettingManager::SetMusicFlag(Engine& e, std::int32_t f) { saved(e).setMusicFlag(f); }
std::int32_t SettingManager::GetSoundFlag(Engine& e) { return saved(e).soundFlag(); }
void SettingManager::SetSoundFlag(Engine& e, std::int32_t f) { saved(e).setSoundFlag(f); }
std::int32_t SettingManager::GetVibrationFlag(Engine& e) { return saved(e).vibrationFlag(); }
void SettingManager::SetVibrationFlag(Engine& e, std::int32_t f) {
  saved(e).setVibrationFlag(f);
}
float SettingManager::GetSensitivityValue_PF(Engine& e) { return saved(e).sensitivityValue(); }
void SettingManager::SetSensitivityValue_PF(Engine& e, float s) {
  saved(e).setSensitivityValue(s);
}
std::int32_t SettingManager::GetQualityValue_PF(Engine& e) {
  return saved(e).qualityLevelValue();
}
// This overload is the writer; the number of arguments alone tells it from the reader above.
void SettingManager::GetQualityValue_PF(Engine& e, std::int32_t level) {
  saved(e).setQualityLevelValue(level);
}

std::int32_t SettingManager::GetKillCameraValue(Engine& e) {
  const std::int32_t mode = saved(e).killCameraValue();
  // Narrows the stored number to the three modes, so callers need no check of their own: a stored
  // 7 comes back as 0, full.
  return mode == kKillCameraShort || mode == kKillCameraSkip ? mode : kKillCameraFull;
}
void SettingManager::SetKillCameraValue(Engine& e, std::int32_t mode) {
  saved(e).setKillCameraValue(mode);
}

bool SettingManager::Vibrate(Engine& e) {
  // The flag is tested here so that callers need not ask first; any value but 1 keeps the device
  // still.
  if (GetVibrationFlag(e) != 1) return false;
  e.app().vibrate();
  return true;
}

void SettingManager::ApplySavedQuality(Engine& e) {
  // The local hides the helper function of the same name, so the store is read through the
  // accessor. A saved 1 is selected as it is, while -1 or 5 selects 2.
  const std::int32_t saved = GetQualityValue_PF(e);
  e.service<RenderSettings>().setQualityLevel(saved >= 0 && saved <= 2 ? saved : 2);
}

void SettingManager::onCreate() { ApplySavedQuality(engine()); }

void SettingManager::onEnable() { refresh(); }

void SettingManager::refresh() {
  Engine& e = engine();
  UpdateQualityButtonsUI(e.service<RenderSettings>().qualityLevel());
  // The flag serves directly as the thumb position: 0 and 1 are the two ends.
  if (Scrollbar* s = soundToggle.get()) s->setValue(static_cast<float>(GetSoundFlag(e)));
  if (Scrollbar* m = musicToggle.get()) m->setValue(static_cast<float>(GetMusicFlag(e)));
  if (Slider* v = volumeSlider.get()) v->setValue(GetVolumeValue(e));
  // Reaches beyond the panel: this is where the saved volume takes effect on the device before the
  // player moves the slider.
  e.service<AudioDevice>().setVolume(GetVolumeValue(e));
  if (Slider* s = sensitivitySlider.get()) s->setValue(GetSensitivityValue_PF(e));
  // The saved choice wins over whatever level the engine runs at.
  UpdateQualityButtonsUI(GetQualityValue_PF(e));
  updateKillCameraButtons(GetKillCameraValue(e));
}

void SettingManager::click() {
  // A scene may have no sound manager; the operation then simply runs without a click.
  if (SoundManagerAdvanced* sound = SoundManagerAdvanced::Instance(engine()))
    sound->PlayButtonClip();
}

void SettingManager::OpenSettingsPanel() {
  setShown(SettingsPanel, true);
  setShown(MainMenuPanel, false);
  click();
}

void SettingManager::CloseSettingsPanel() {
  setShown(SettingsPanel, false);
  setShown(MainMenuPanel, true);
  click();
}

void SettingManager::ToggleSound() {
  Engine& e = engine();
  AudioDevice& device = e.service<AudioDevice>();
  // Any stored value other than 1 counts as off, so the next toggle writes 1.
  if (GetSoundFlag(e) == 1) {
    if (Scrollbar* s = soundToggle.get()) s->setValue(kToggledOff);
    SetSoundFlag(e, 0);
    device.setPaused(true);
    return;  // silent: the click itself would ask the flag and stay quiet
  }
  if (Scrollbar* s = soundToggle.get()) s->setValue(kToggledOn);
  SetSoundFlag(e, 1);
  // The flag is stored and the device resumed before the click, which would otherwise stay silent.
  device.setPaused(false);
  click();
}

void SettingManager::ToggleMusic() {
  Engine& e = engine();
  // Read once before the write, because the thumb position and the new flag both follow from the
  // old state.
  const bool wasOn = GetMusicFlag(e) == 1;
  if (Scrollbar* m = musicToggle.get()) m->setValue(wasOn ? 0.f : 1.f);
  SetMusicFlag(e, wasOn ? 0 : 1);
  // Must come after the flag is stored, since each player reads it from the store again.
  MusicPlayer::ApplyMusicFlag(e);
  click();
}

void SettingManager::SetVolume() {
  Engine& e = engine();
  if (Slider* v = volumeSlider.get()) SetVolumeValue(e, v->value);
  // The device gets the stored value and not the slider's, so it matches what a later refresh will
  // apply. Without a slider this sets the saved volume again.
  e.service<AudioDevice>().setVolume(GetVolumeValue(e));
}

void SettingManager::SetSensitivity() {
  if (Slider* s = sensitivitySlider.get()) SetSensitivityValue_PF(engine(), s->value);
}

void SettingManager::SetQuality(int level) {
  Engine& e = engine();
  RenderSettings& render = e.service<RenderSettings>();
  if (level == 0 || level == 1 || level == 2) {
    render.setQualityLevel(level);
    UpdateQualityButtonsUI(level);
    // With two arguments this call stores the level, which ApplySavedQuality selects when the
    // script is next created.
    GetQualityValue_PF(e, level);
  } else {
    // An unknown level falls back to high but leaves the highlight alone.
    render.setQualityLevel(2);
    GetQualityValue_PF(e, 2);
  }
  click();
}

void SettingManager::setSprite(const Ref<Button>& button, bool selected) {
  Button* b = button.get();
  if (!b) return;
  if (Image* image = b->object().get<Image>())
    image->sprite = selected ? SelectedButtonSprite : UnSelectedButtonSprite;
}

void SettingManager::UpdateQualityButtonsUI(int level) {
  setSprite(lowQualityButton, level == 0);
  setSprite(mediumQualityButton, level == 1);
  // High takes every level except 0 and 1, matching the fallback in ApplySavedQuality: a stored 5
  // highlights the high button and runs at level 2.
  setSprite(highQualityButton, level != 0 && level != 1);
}

void SettingManager::updateKillCameraButtons(std::int32_t mode) {
  // These tests are exact, unlike the quality ones. Both callers pass a mode already limited to
  // the three choices, so one of them is always the selected one.
  setSprite(fullKillCameraButton, mode == kKillCameraFull);
  setSprite(shortKillCameraButton, mode == kKillCameraShort);
  setSprite(skipKillCameraButton, mode == kKillCameraSkip);
}

void SettingManager::SetKillCamera(int mode) {
  if (mode == kKillCameraFull || mode == kKillCameraShort || mode == kKillCameraSkip) {
    // The mode is checked before it is stored, so the highlight can use the argument without
    // reading the store again.
    SetKillCameraValue(engine(), mode);
    updateKillCameraButtons(mode);
  }
  click();
}

void SettingManager::OpenWifiSettings() { click(); }
void SettingManager::OpenDataSettings() { click(); }

}  // namespace sniper
