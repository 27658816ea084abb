// A scene a test file adds to the SceneRegistry for its own loading tests:
// `const test::TestScene one{"test.one", [](World& w) { ... }};` at file
// scope. The test binary is one executable, so nothing drops it; the game's
// own scenes come from registerScenes() in the test runner's main.
#pragma once

#include <utility>

#include "platform/core/SceneRegistry.h"

namespace sniper::test {

struct TestScene {
  TestScene(const char* name, SceneBuilder builder) { SceneRegistry::add(name, std::move(builder)); }
};

}  // namespace sniper::test
