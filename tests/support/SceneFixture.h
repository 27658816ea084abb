// Test fixture that builds a world in one line: a fresh engine with an
// in-memory store and a fixed 1/60 s frame, object spawning, frame stepping
// and pressing operations by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"

namespace sniper::test {

class SceneFixture : public ::testing::Test {
 protected:
  explicit SceneFixture(EngineOptions options = {}) : engine(std::move(options)) {}

  GameObject& spawn(std::string name, GameObject* parent = nullptr) {
    return world().create(std::move(name), parent);
  }
  World& world() { return engine.world(); }
  Store& store() { return engine.store(); }
  Log& log() { return engine.log(); }
  void frame() { engine.step(); }
  void frames(int n) { engine.frames(n); }
  void seconds(double s) { engine.seconds(s); }
  bool press(std::string_view op, std::string_view arg = {}) { return world().press(op, arg); }
  // Builds a registered scene now, as the game does at start.
  bool load(std::string_view scene) { return world().loadSceneNow(scene); }
  GameObject* find(std::string_view path) { return world().findPath(path); }

  Engine engine;
};

}  // namespace sniper::test
