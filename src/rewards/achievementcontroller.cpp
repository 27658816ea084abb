// Milestone bonuses, paid on every activation at a milestone level, and the
// panel's close.
#include "rewards/achievementcontroller.h"

#include "platform/core/Engine.h"
#include "state/SavedState.h"

namespace sniper {

void achievementcontroller::onEnable() {
  SavedState state(engine().store());
  const std::int32_t level = state.levelvalue1();
  for (std::size_t i = 0; i < kMilestones.size(); ++i) {
    if (kMilestones[i].level != level) continue;
    // No record is kept: the bonus is paid again each time the panel shows
    // at this level. The sum saturates, so the balance cannot overflow.
    state.addCoins(kMilestones[i].bonus);
    if (i < Congratulations.size())
      if (GameObject* notice = Congratulations[i].get()) notice->setActive(true);
    return;
  }
}

void achievementcontroller::CloseAchievementpanel() {
  if (GameObject* p = Achievement.get()) p->setActive(false);
}

void achievementcontroller::CloseCongratulations() {
  for (const ObjRef& notice : Congratulations)
    if (GameObject* n = notice.get()) n->setActive(false);
}

}  // namespace sniper
