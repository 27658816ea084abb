// Typed access to the saved keys, with each reader's default built in so no
// script writes a bare default. The plain accessor (`levelvalue()`) is the
// store's plain read: 0 for integers. Where some readers use another default,
// a second accessor is named for them (`levelvalueForMenus()`), and the
// comment beside each says which scripts use which. Every read is checked
// against the key's range (levels 1..31, shop indices, finite floats in
// their range); a value outside it reads as that reader's default, and a
// flag other than 0 or 1 as 0, with one error line naming the key and the
// value. Does not own the Store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sniper {

class Store;

class SavedState {
 public:
  explicit SavedState(Store& store) : store_(store) {}

  Store& store() const { return store_; }

  // "levelvalue": highest unlocked level.
  std::int32_t levelvalueForMenus() const;  // 1: main menu and level selection at start
  std::int32_t levelvalue() const;          // 0: level selection OnNext, level controller on a win
  void setLevelvalue(std::int32_t level);

  // "levelvalue1": the level the mission scene plays.
  std::int32_t levelvalue1ForMission() const;  // 1: level controller, sniper shot, level timer,
                                               //    mission complete
  std::int32_t levelvalue1() const;            // 0: achievements panel milestone check
  void setLevelvalue1(std::int32_t level);

  // "coinsvalue" (0 for every reader). addCoins saturates at the 32-bit
  // limits, takes negative amounts for prices, and returns the new balance.
  std::int32_t coinsvalue() const;
  void setCoinsvalue(std::int32_t coins);
  std::int32_t addCoins(std::int32_t amount);

  // "collectedcoins" (0: corpse remover, mission complete); saturating add.
  std::int32_t collectedcoins() const;
  void setCollectedcoins(std::int32_t coins);
  std::int32_t addCollectedcoins(std::int32_t amount);

  // "charactervalue": equipped character, 0-based.
  std::int32_t charactervalue() const;           // 0: level controller, character shop at start,
                                                 //    character enabler
  std::int32_t charactervalueForPaging() const;  // 1: character shop paging
  void setCharactervalue(std::int32_t index);

  // Owned flags of shop item k (0-based, key "character<k+1>"): the flag as
  // the character shop reads it at start ("character1" defaults to 1, the
  // rest to 0); owned means it holds exactly 1 (a stored flag other than 0
  // or 1 reads as 0). k outside 0..7 reads 0 and
  // its writes are ignored, as no such item exists.
  std::int32_t characterFlag(int k) const;
  bool characterOwned(int k) const { return characterFlag(k) == 1; }
  void setCharacterFlag(int k, std::int32_t flag);

  // "gunvalue": equipped rifle, 0-based.
  std::int32_t gunvalue() const;           // 0: weapon set-up in a mission, ammunition refiller,
                                           //    gun shop at start
  std::int32_t gunvalueForPaging() const;  // 1: gun shop paging
  void setGunvalue(std::int32_t index);

  // Owned flags of rifle k (0-based, key "gun<k+1>"), as for characters:
  // "gun1" defaults to 1, the rest to 0; k outside 0..4 reads 0.
  std::int32_t gunFlag(int k) const;
  bool gunOwned(int k) const { return gunFlag(k) == 1; }
  void setGunFlag(int k, std::int32_t flag);

  // "scopezoom<k+1>": the magnification last chosen with rifle k (0-based);
  // 0 (the rifle's widest step) when never chosen or k is outside 0..4.
  float scopezoom(int k) const;
  void setScopezoom(int k, float magnification);

  // "dialogvalue" (0: mission complete).
  std::int32_t dialogvalue() const;
  void setDialogvalue(std::int32_t count);

  // "username": absent until the player first types a name (the main menu
  // shows absent as the empty text).
  std::optional<std::string> username() const;
  void setUsername(std::string_view name);

  // "privacyvalue" (0: main menu).
  std::int32_t privacyvalue() const;
  void setPrivacyvalue(std::int32_t flag);

  // The last mission's report (0 or empty when none was written).
  struct MissionResult {
    std::int32_t kills = 0;
    std::int32_t secondsLeft = 0;
    std::int32_t shotDistance = 0;
    std::string failReason;
  };
  MissionResult missionResult() const;
  void setMissionResult(const MissionResult& result);

  // "AchivementClaimed<id>" (0: achievement list entries, rewards hub).
  std::int32_t achievementClaimed(int id) const;
  void setAchievementClaimed(int id, std::int32_t flag);

  // "MilestoneReached<level>" (0: the mission-complete milestone notice).
  std::int32_t milestoneReached(int level) const;
  void setMilestoneReached(int level, std::int32_t flag);

  // Settings; every reader uses the same default.
  float volumeValue() const;              // "VolumeValue", 1
  void setVolumeValue(float volume);
  std::int32_t musicFlag() const;         // "MusicFlag", 1
  void setMusicFlag(std::int32_t flag);
  std::int32_t soundFlag() const;         // "SoundFlag", 1
  void setSoundFlag(std::int32_t flag);
  std::int32_t vibrationFlag() const;     // "VibrationFlag", 1
  void setVibrationFlag(std::int32_t flag);
  float sensitivityValue() const;         // "SensitivityValue", 1
  void setSensitivityValue(float sensitivity);
  std::int32_t qualityLevelValue() const; // "QualityLevelValue", 2 (0 low, 1 medium, 2 high)
  void setQualityLevelValue(std::int32_t level);
  // Controls and text, each read with the same default everywhere.
  std::int32_t leftHandedFlag() const;          // "LeftHandedFlag", 0
  void setLeftHandedFlag(std::int32_t flag);
  std::int32_t controlSizeValue() const;        // "ControlSizeValue", 1 (0 small, 1 normal, 2 large)
  void setControlSizeValue(std::int32_t size);
  // "ControlPositions", empty: one "shape name x y" line per moved control.
  std::string controlPositions() const;
  void setControlPositions(const std::string& text);
  float scopedSensitivityValue() const;         // "ScopedSensitivityValue", 1
  void setScopedSensitivityValue(float sensitivity);
  std::int32_t invertLookFlag() const;          // "InvertLookFlag", 0
  void setInvertLookFlag(std::int32_t flag);
  std::int32_t textSizeValue() const;           // "TextSizeValue", 0 (0 normal, 1 large)
  void setTextSizeValue(std::int32_t size);
  std::int32_t highContrastReticleFlag() const; // "HighContrastReticleFlag", 0
  void setHighContrastReticleFlag(std::int32_t flag);
  std::int32_t killCameraValue() const;   // "KillCameraValue", 0 (0 full, 1 short, 2 skip)
  void setKillCameraValue(std::int32_t mode);

 private:
  Store& store_;
};

}  // namespace sniper
