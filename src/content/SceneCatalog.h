// Every scene of the game by name: registerScenes() adds each scene builder
// of this folder to the SceneRegistry, and the effects those scenes use to
// the post-processing stack. The program and the test runner call it once,
// before the first scene loads; calling it again changes nothing.
#pragma once

namespace sniper {

void registerScenes();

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
