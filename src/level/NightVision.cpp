// Night vision through the scope in the night missions.
#include "level/NightVision.h"

#include "level/LevelRules.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "state/SavedState.h"

namespace sniper {

// The saved level is limited to a real mission before the band is chosen, so levels 21 to 30, and
// anything saved above them, count as night.
void NightVision::onStart() {
  player_ = world().findFirst<FpsPlayer>();
  const auto band = environmentBand(missionLevel(SavedState(engine().store()).levelvalue1ForMission()));
  night_ = band && band->environment == kNightEnvironment;
}

void NightVision::OnNightVisionClick() {
  if (!night_) return;
  on = !on;
  engine().log().info(on ? "night vision on" : "night vision off");
}

bool NightVision::active() const {
  const FpsPlayer* p = player_.get();
  return night_ && on && p && p->zoomed() && !p->dead();
}

// The render switch is recomputed every frame, so leaving the scope or dying turns the effect off
// while `on` keeps the player's choice for the next time the scope is raised.
void NightVision::onFrame() {
  const FpsPlayer* p = player_.get();
  if (GameObject* b = nightvisionbutton.get()) b->setActive(night_ && p && p->zoomed());
  engine().service<RenderSettings>().nightVision = active();
}

void NightVision::onDisable() { engine().service<RenderSettings>().nightVision = false; }

}  // namespace sniper
