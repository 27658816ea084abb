// Mission number, environment band and character index rules.
#include "level/LevelRules.h"
#include "state/Keys.h"

#include <algorithm>

namespace sniper {

int missionLevel(int savedLevel) { return std::clamp(savedLevel, 1, keys::missionCount); }

// The limits are tested in rising order, so each line covers only what the lines before it left:
// 15 stops at the second, 16 at the third. Zero and negative levels land in the first band.
std::optional<EnvironmentBand> environmentBand(int level) {
  if (level <= 10) return EnvironmentBand{0, 0};
  if (level <= 15) return EnvironmentBand{1, 1};
  if (level <= 20) return EnvironmentBand{2, 0};
  if (level <= keys::missionCount) return EnvironmentBand{3, 0};
  return std::nullopt;
}

int characterIndex(int savedIndex, int count) {
  return savedIndex >= 0 && savedIndex < count ? savedIndex : 0;
}

}  // namespace sniper
