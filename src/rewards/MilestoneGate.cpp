// The milestone notice shown once per save, on the first win of a milestone.
#include "rewards/MilestoneGate.h"

#include "platform/core/Engine.h"
#include "rewards/achievementcontroller.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

void MilestoneGate::onCreate() {
  if (world().activeSceneName() != scenes::winscene) return;
  SavedState state(engine().store());
  const std::int32_t level = state.levelvalue1();
  bool milestone = false;
  for (const auto& m : achievementcontroller::kMilestones) milestone = milestone || m.level == level;
  GameObject* holder = milestones.get();
  if (!milestone || !holder || state.milestoneReached(level) != 0) return;
  state.setMilestoneReached(level, 1);
  holder->setActive(true);
}

}  // namespace sniper
