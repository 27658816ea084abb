// The scene catalogue: one call that registers every scene and effect.
#include "content/SceneCatalog.h"

#include <algorithm>

#include "effects/Distortion.h"

namespace sniper {

namespace {
// Holds the scene names in a function-local static, built on first use, so addScene works whoever
// calls it first; registerScenes reaches it through each file's own registration function.
std::vector<std::string>& catalogue() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

const std::vector<std::string>& sceneNames() { return catalogue(); }

void addScene(const char* name, SceneBuilder builder) {
  SceneRegistry::add(name, std::move(builder));
  auto& names = catalogue();
  // A repeated name still goes to the registry but keeps its first place here.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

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
