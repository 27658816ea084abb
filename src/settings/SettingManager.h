// The settings panel of the main menu, and the one owner of the settings
// keys: every other script reads a setting through the static accessors
// here (look sensitivity in the mission, the vibration flag before the
// vibrator, the sound flag before an interface sound). The panel holds no
// state of its own; each operation reads the store when it needs a value.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/AssetNames.h"
#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class SettingManager : public ScriptOf<SettingManager> {
 public:
  static constexpr std::string_view kClass = "SettingManager";
  static void describe(Operations<SettingManager>& ops) {
    ops("OpenSettingsPanel", &SettingManager::OpenSettingsPanel);
    ops("CloseSettingsPanel", &SettingManager::CloseSettingsPanel);
    ops("ToggleSound", &SettingManager::ToggleSound);
    ops("ToggleMusic", &SettingManager::ToggleMusic);
    ops("SetVolume", &SettingManager::SetVolume);
    ops("SetSensitivity", &SettingManager::SetSensitivity);
    ops("SetQuality", &SettingManager::SetQuality);
    ops("UpdateQualityButtonsUI", &SettingManager::UpdateQualityButtonsUI);
    ops("OpenWifiSettings", &SettingManager::OpenWifiSettings);
    ops("OpenDataSettings", &SettingManager::OpenDataSettings);
    ops("SetKillCamera", &SettingManager::SetKillCamera);
  }

  ObjRef MainMenuPanel;
  ObjRef SettingsPanel;
  Ref<Scrollbar> soundToggle;
  Ref<Scrollbar> musicToggle;
  Ref<Slider> volumeSlider;
  Ref<Slider> sensitivitySlider;
  // Each quality button carries an Image beside it whose sprite shows the
  // selection.
  Ref<Button> highQualityButton;
  Ref<Button> mediumQualityButton;
  Ref<Button> lowQualityButton;
  std::string UnSelectedButtonSprite;
  std::string SelectedButtonSprite;
  // The kill camera's three choices, highlighted like the quality buttons.
  Ref<Button> fullKillCameraButton;
  Ref<Button> shortKillCameraButton;
  Ref<Button> skipKillCameraButton;
  void listAssets(AssetNames& out) const override {
    out.sprite(UnSelectedButtonSprite);
    out.sprite(SelectedButtonSprite);
  }

  // --- Settings accessors (one store read or write each) ------------------
  static float GetVolumeValue(Engine& engine);  // "VolumeValue", default 1
  static void SetVolumeValue(Engine& engine, float volume);
  static std::int32_t GetMusicFlag(Engine& engine);  // "MusicFlag", default 1
  static void SetMusicFlag(Engine& engine, std::int32_t flag);
  static std::int32_t GetSoundFlag(Engine& engine);  // "SoundFlag", default 1
  static void SetSoundFlag(Engine& engine, std::int32_t flag);
  static std::int32_t GetVibrationFlag(Engine& engine);  // "VibrationFlag", default 1
  static void SetVibrationFlag(Engine& engine, std::int32_t flag);
  // Look sensitivity, a multiplier on the look speed; default 1.
  static float GetSensitivityValue_PF(Engine& engine);
  static void SetSensitivityValue_PF(Engine& engine, float sensitivity);
  // Graphics quality 0 low, 1 medium, 2 high; default 2. The writer bears
  // the reader's name, as the game has always called it.
  static std::int32_t GetQualityValue_PF(Engine& engine);
  static void GetQualityValue_PF(Engine& engine, std::int32_t level);
  // Selects the saved quality in the engine (a stored value other than 0, 1
  // or 2 selects high, as SetQuality does). Run when the panel's script is
  // created, so the game starts at the quality the player chose.
  static void ApplySavedQuality(Engine& engine);
  // How the final shot's kill camera plays; default full.
  enum KillCamera : std::int32_t { kKillCameraFull = 0, kKillCameraShort = 1, kKillCameraSkip = 2 };
  // "KillCameraValue"; a stored value outside the three reads as full.
  static std::int32_t GetKillCameraValue(Engine& engine);
  static void SetKillCameraValue(Engine& engine, std::int32_t mode);
  // Vibrates through the device only while the vibration flag is 1; the
  // mission's fire input calls this. Returns whether it vibrated.
  static bool Vibrate(Engine& engine);

  // --- Panel ----------------------------------------------------------------
  void onCreate() override;  // applies the saved quality
  void onEnable() override;  // the refresh, each time the panel becomes active
  void OpenSettingsPanel();
  void CloseSettingsPanel();
  void ToggleSound();
  void ToggleMusic();
  void SetVolume();
  void SetSensitivity();
  void SetQuality(int level);
  void UpdateQualityButtonsUI(int level);
  void OpenWifiSettings();
  void OpenDataSettings();
  // 0 full, 1 short, 2 skip; another value changes nothing but the click.
  void SetKillCamera(int mode);

 private:
  void updateKillCameraButtons(std::int32_t mode);
  void refresh();
  void click();
  void setSprite(const Ref<Button>& button, bool selected);
};

}  // namespace sniper
