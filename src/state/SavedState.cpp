// Typed saved-key accessors: key names from Keys.h, defaults per reader,
// and the range each value must lie in.
#include "state/SavedState.h"

#include <cmath>
#include <sstream>

#include "platform/core/Saturate.h"
#include "platform/services/Store.h"
#include "state/Keys.h"

namespace sniper {

namespace {

// A stored value outside what the game can use (a level 0, an index past
// the shop, a flag of 7, a NaN volume) reads as the reader's default, with
// one error line; the default itself always passes, so an absent key stays
// silent.
std::int32_t intIn(const Store& store, std::string_view key, std::int32_t def, std::int32_t lo,
                   std::int32_t hi) {
  const std::int32_t v = store.getInt(key, def);
  // The default is let through before the range is looked at, because it may lie outside it:
  // levelvalue() passes 0 with the range 1..31, so a stored 0 comes back as 0 without a report.
  // levelvalueForMenus() reads the same stored 0 as 1 and reports it.
  if (v == def || (v >= lo && v <= hi)) return v;
  store.reportOnce("saved key '" + std::string(key) + "' holds " + std::to_string(v) +
                   ", outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                   "; reading " + std::to_string(def) + " instead");
  return def;
}

// Only a flag of exactly 1 is set, for every reader; a flag holding another
// number reads as 0 (not set), which is what those readers made of it anyway.
std::int32_t flag(const Store& store, std::string_view key, std::int32_t def) {
  const std::int32_t v = store.getInt(key, def);
  // The default counts only for an absent key. A stored 7 under SoundFlag therefore reads as 0,
  // sound off, although an absent SoundFlag reads as 1.
  if (v == 0 || v == 1) return v;
  store.reportOnce("saved key '" + std::string(key) + "' holds " + std::to_string(v) +
                   ", not a flag (0 or 1); reading 0 instead");
  return 0;
}

// Unlike intIn, this has no exemption for the default, so a default outside lo..hi would be
// reported even for an absent key. The callers here pass 1, which lies inside both 0..1 and
// 0.05..10. A stored volume of 1.5 reads as 1.
float floatIn(const Store& store, std::string_view key, float def, float lo, float hi) {
  const float v = store.getFloat(key, def);
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  std::ostringstream line;
  // A stream prints the limits in short form, 0.05 where std::to_string would give 0.050000.
  line << "saved key '" << key << "' holds " << v << ", outside " << lo << ".." << hi
       << "; reading " << def << " instead";
  store.reportOnce(line.str());
  return def;
}

}  // namespace

std::int32_t SavedState::levelvalueForMenus() const {
  return intIn(store_, keys::levelvalue, 1, 1, keys::highestUnlock);
}
// The 0 lies below the valid levels, so a caller can tell that no usable level is stored;
// levelvalueForMenus() hides that case behind level 1.
std::int32_t SavedState::levelvalue() const {
  return intIn(store_, keys::levelvalue, 0, 1, keys::highestUnlock);
}
// Setters store what they are given, and the range is applied only on reading: after
// setLevelvalue(40), levelvalue() returns 0 and levelvalueForMenus() returns 1.
void SavedState::setLevelvalue(std::int32_t level) { store_.setInt(keys::levelvalue, level); }

std::int32_t SavedState::levelvalue1ForMission() const {
  return intIn(store_, keys::levelvalue1, 1, 1, keys::highestUnlock);
}
std::int32_t SavedState::levelvalue1() const {
  return intIn(store_, keys::levelvalue1, 0, 1, keys::highestUnlock);
}
void SavedState::setLevelvalue1(std::int32_t level) { store_.setInt(keys::levelvalue1, level); }

std::int32_t SavedState::coinsvalue() const { return store_.getInt(keys::coinsvalue, 0); }
void SavedState::setCoinsvalue(std::int32_t coins) { store_.setInt(keys::coinsvalue, coins); }
// Reads, adds and writes back, so the returned number is the one now stored. With 100 coins,
// addCoins(-30) stores and returns 70. Nothing here compares a price with the balance, so a caller
// that must not go below zero has to check first.
std::int32_t SavedState::addCoins(std::int32_t amount) {
  const std::int32_t coins = addSaturated(coinsvalue(), amount);
  setCoinsvalue(coins);
  return coins;
}

std::int32_t SavedState::collectedcoins() const {
  return store_.getInt(keys::collectedcoins, 0);
}
void SavedState::setCollectedcoins(std::int32_t coins) {
  store_.setInt(keys::collectedcoins, coins);
}
// Works as addCoins does, but on the mission's own key; neither method touches the other's total.
std::int32_t SavedState::addCollectedcoins(std::int32_t amount) {
  const std::int32_t coins = addSaturated(collectedcoins(), amount);
  setCollectedcoins(coins);
  return coins;
}

std::int32_t SavedState::charactervalue() const {
  return intIn(store_, keys::charactervalue, 0, 0, keys::characterCount - 1);
}
// Differs from charactervalue() only in the fallback: with no stored index, or with a stored 9,
// this returns 1 and charactervalue() returns 0. A stored index in 0..7 gives both readers the
// same answer.
std::int32_t SavedState::charactervalueForPaging() const {
  return intIn(store_, keys::charactervalue, 1, 0, keys::characterCount - 1);
}
void SavedState::setCharactervalue(std::int32_t index) {
  store_.setInt(keys::charactervalue, index);
}

// The first item of each shop is owned from the start.
std::int32_t SavedState::characterFlag(int k) const {
  if (k < 0 || k >= keys::characterCount) return 0;
  // Items count from 0 and keys from 1, so k = 7 reads "character8". The default of 1 for k = 0
  // applies only while the key is absent; a stored 0 still means not owned.
  return flag(store_, keys::character(k + 1), k == 0 ? 1 : 0);
}
// The parameter hides the helper function of the same name, so flag() can't be called in this
// body. A value other than 1 is stored as given and later reads as not owned.
void SavedState::setCharacterFlag(int k, std::int32_t flag) {
  if (k < 0 || k >= keys::characterCount) return;
  store_.setInt(keys::character(k + 1), flag);
}

std::int32_t SavedState::gunvalue() const {
  return intIn(store_, keys::gunvalue, 0, 0, keys::gunCount - 1);
}
// As with characters, an absent key gives 1 here and 0 from gunvalue(), so the two agree only once
// a valid index is stored.
std::int32_t SavedState::gunvalueForPaging() const {
  return intIn(store_, keys::gunvalue, 1, 0, keys::gunCount - 1);
}
void SavedState::setGunvalue(std::int32_t index) { store_.setInt(keys::gunvalue, index); }

std::int32_t SavedState::gunFlag(int k) const {
  // The bound is gunCount, so this check and the paging range move together when a rifle is added.
  if (k < 0 || k >= keys::gunCount) return 0;
  return flag(store_, keys::gun(k + 1), k == 0 ? 1 : 0);
}
void SavedState::setGunFlag(int k, std::int32_t flag) {
  if (k < 0 || k >= keys::gunCount) return;
  store_.setInt(keys::gun(k + 1), flag);
}

// A stored 4 is past dialogvalueMax and reads as 0, which is also where the count starts again.
std::int32_t SavedState::dialogvalue() const {
  return intIn(store_, keys::dialogvalue, 0, 0, keys::dialogvalueMax);
}
void SavedState::setDialogvalue(std::int32_t count) { store_.setInt(keys::dialogvalue, count); }

// Read without a default, unlike the other strings here, so an absent name stays distinct from a
// stored empty one.
std::optional<std::string> SavedState::username() const {
  return store_.getString(keys::username);
}
void SavedState::setUsername(std::string_view name) { store_.setString(keys::username, name); }

std::int32_t SavedState::privacyvalue() const { return flag(store_, keys::privacyvalue, 0); }
void SavedState::setPrivacyvalue(std::int32_t flag) { store_.setInt(keys::privacyvalue, flag); }

// The id goes into the key unchanged and unchecked: 12 reads "AchivementClaimed12". A different id
// is a different flag, so ids must stay stable across saves.
std::int32_t SavedState::achievementClaimed(int id) const {
  return flag(store_, keys::achievementClaimed(id), 0);
}
void SavedState::setAchievementClaimed(int id, std::int32_t flag) {
  store_.setInt(keys::achievementClaimed(id), flag);
}

// The level is used as it stands, with no shift as in the shop flags: level 10 reads
// "MilestoneReached10".
std::int32_t SavedState::milestoneReached(int level) const {
  return flag(store_, keys::milestoneReached(level), 0);
}
void SavedState::setMilestoneReached(int level, std::int32_t flag) {
  store_.setInt(keys::milestoneReached(level), flag);
}

float SavedState::volumeValue() const { return floatIn(store_, keys::VolumeValue, 1.f, 0.f, 1.f); }
void SavedState::setVolumeValue(float volume) { store_.setFloat(keys::VolumeValue, volume); }
std::int32_t SavedState::musicFlag() const { return flag(store_, keys::MusicFlag, 1); }
void SavedState::setMusicFlag(std::int32_t flag) { store_.setInt(keys::MusicFlag, flag); }
std::int32_t SavedState::soundFlag() const { return flag(store_, keys::SoundFlag, 1); }
void SavedState::setSoundFlag(std::int32_t flag) { store_.setInt(keys::SoundFlag, flag); }
std::int32_t SavedState::vibrationFlag() const { return flag(store_, keys::VibrationFlag, 1); }
void SavedState::setVibrationFlag(std::int32_t flag) {
  store_.setInt(keys::VibrationFlag, flag);
}
// A result of 0 covers both a rifle whose magnification was never stored and a k outside the shop,
// so it can't be used to tell them apart.
float SavedState::scopezoom(int k) const {
  if (k < 0 || k >= keys::gunCount) return 0.f;
  return store_.getFloat(keys::scopezoom(k + 1), 0.f);
}
void SavedState::setScopezoom(int k, float magnification) {
  if (k < 0 || k >= keys::gunCount) return;
  store_.setFloat(keys::scopezoom(k + 1), magnification);
}

// A stored 0 lies below sensitivityMin and reads as 1, so a damaged save can't leave the look
// frozen.
float SavedState::sensitivityValue() const {
  return floatIn(store_, keys::SensitivityValue, 1.f, keys::sensitivityMin, keys::sensitivityMax);
}
void SavedState::setSensitivityValue(float sensitivity) {
  store_.setFloat(keys::SensitivityValue, sensitivity);
}
// The default is also the top level, so a stored 3 falls back to 2.
std::int32_t SavedState::qualityLevelValue() const {
  return intIn(store_, keys::QualityLevelValue, 2, 0, keys::qualityLevels - 1);
}
void SavedState::setQualityLevelValue(std::int32_t level) {
  store_.setInt(keys::QualityLevelValue, level);
}
SavedState::MissionResult SavedState::missionResult() const {
  MissionResult r;
  r.kills = store_.getInt(keys::resultkills, 0);
  r.secondsLeft = store_.getInt(keys::resulttimeleft, 0);
  r.shotDistance = store_.getInt(keys::resultshotdistance, 0);
  r.failReason = store_.getString(keys::resultfailreason, "");
  return r;
}
// All four keys are rewritten each time, the empty reason included; otherwise the reason of an
// earlier failure would still be there after a win.
void SavedState::setMissionResult(const MissionResult& r) {
  store_.setInt(keys::resultkills, r.kills);
  store_.setInt(keys::resulttimeleft, r.secondsLeft);
  store_.setInt(keys::resultshotdistance, r.shotDistance);
  store_.setString(keys::resultfailreason, r.failReason);
}
std::int32_t SavedState::leftHandedFlag() const { return flag(store_, keys::LeftHandedFlag, 0); }
void SavedState::setLeftHandedFlag(std::int32_t flag) { store_.setInt(keys::LeftHandedFlag, flag); }
// The fallback is the middle size: a stored 5 reads as 1, not as the nearest limit 2.
std::int32_t SavedState::controlSizeValue() const { return intIn(store_, keys::ControlSizeValue, 1, 0, 2); }
void SavedState::setControlSizeValue(std::int32_t size) { store_.setInt(keys::ControlSizeValue, size); }
std::string SavedState::controlPositions() const { return store_.getString(keys::ControlPositions, ""); }
void SavedState::setControlPositions(const std::string& text) {
  store_.setString(keys::ControlPositions, text);
}
// Has its own key but the same limits as sensitivityValue(), so a change to those limits affects
// both.
float SavedState::scopedSensitivityValue() const {
  return floatIn(store_, keys::ScopedSensitivityValue, 1.f, keys::sensitivityMin, keys::sensitivityMax);
}
void SavedState::setScopedSensitivityValue(float sensitivity) {
  store_.setFloat(keys::ScopedSensitivityValue, sensitivity);
}
std::int32_t SavedState::invertLookFlag() const { return flag(store_, keys::InvertLookFlag, 0); }
void SavedState::setInvertLookFlag(std::int32_t flag) { store_.setInt(keys::InvertLookFlag, flag); }
std::int32_t SavedState::textSizeValue() const { return intIn(store_, keys::TextSizeValue, 0, 0, 1); }
void SavedState::setTextSizeValue(std::int32_t size) { store_.setInt(keys::TextSizeValue, size); }
std::int32_t SavedState::highContrastReticleFlag() const {
  return flag(store_, keys::HighContrastReticleFlag, 0);
}
void SavedState::setHighContrastReticleFlag(std::int32_t flag) {
  store_.setInt(keys::HighContrastReticleFlag, flag);
}
std::int32_t SavedState::killCameraValue() const { return store_.getInt(keys::KillCameraValue, 0); }
void SavedState::setKillCameraValue(std::int32_t mode) {
  store_.setInt(keys::KillCameraValue, mode);
}

}  // namespace sniper
