// The scene catalogue: one call that registers every scene and effect.
#include "content/SceneCatalog.h"

#include "effects/Distortion.h"

namespace sniper {

void registerScenes() {
  Distortion::registerEffect();
  registerFailScene();
  registerGameScene();
  registerLoaderScene();
  registerMainMenuScene();
  registerMissionScenes();
  registerShopScenes();
  registerStoryScene();
  registerWinScene();
}

}  // namespace sniper
