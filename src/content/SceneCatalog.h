// Every scene of the game by name: registerScenes() adds each scene builder
// of this folder to the SceneRegistry, and the effects those scenes use to
// the post-processing stack. The program and the test runner call it once,
// before the first scene loads; calling it again changes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/core/SceneRegistry.h"

namespace sniper {

void registerScenes();
// The names registerScenes() adds, in the order it adds them.
const std::vector<std::string>& sceneNames();
// Adds one scene of the game (the files below call it).
void addScene(const char* name, SceneBuilder builder);

// The builders of each file, called by registerScenes().
void registerFailScene();
void registerGameScene();
void registerLoaderScene();
void registerMainMenuScene();
void registerMissionScenes();
void registerShopScenes();
void registerStoryScene();
void registerWinScene();

}  // namespace sniper
