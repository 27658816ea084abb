// The test runner's main: registers the game's scenes and scenario commands
// as the program does, then runs every test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ScenarioCommands.h"
#include "content/SceneCatalog.h"

int main(int argc, char** argv) {
  sniper::registerScenes();
  sniper::registerScenarioCommands();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
