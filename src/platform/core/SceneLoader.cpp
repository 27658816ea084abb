// Loading screen progress and hand-over to the direct scene load.
#include "platform/core/SceneLoader.h"

#include "platform/core/SceneRegistry.h"
#include "platform/ui/Ui.h"
#include "platform/core/Engine.h"

namespace sniper {

bool SceneLoader::request(World& world, std::string_view scene) {
  SceneLoader* loader = nullptr;
  for (SceneLoader* l : world.findAll<SceneLoader>())
    if (l->enabled()) {
      loader = l;
      break;
    }
  if (!loader) return false;
  loader->load(scene);
  return true;
}

void SceneLoader::load(std::string_view scene) {
  if (busy()) return;  // the first request wins, like a real loading screen
  if (!SceneRegistry::has(scene)) {
    world().loadScene(scene);  // logs the unknown name
    return;
  }
  target_ = std::string(scene);
  startedAt_ = world().clock().realTime;
  progress_ = 0.f;
  if (GameObject* screen = loadingScreen.get()) screen->setActive(true);
  if (Slider* bar = progressBar.get()) bar->setValue(0.f);
}

void SceneLoader::onFrame() {
  if (!busy()) return;
  double elapsed = world().clock().realTime - startedAt_;
  progress_ = showSeconds <= 0.0 ? 1.f : static_cast<float>(std::min(1.0, elapsed / showSeconds));
  if (Slider* bar = progressBar.get()) bar->setValue(progress_);
  if (progress_ >= 1.f && !world().loadPending()) world().loadScene(target_);
}

}  // namespace sniper
