// The registry of scene builders by name. Each scene's builder lives in
// src/content and registers itself with SNIPER_SCENE at static-init time;
// scene names are case-sensitive and one builder may serve several names.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sniper {

class World;
using SceneBuilder = std::function<void(World&)>;

class SceneRegistry {
 public:
  static void add(std::string name, SceneBuilder builder);
  static const SceneBuilder* find(std::string_view name);
  static bool has(std::string_view name) { return find(name) != nullptr; }
  static std::vector<std::string> names();
  // "a, b, c" for error messages.
  static std::string knownNames();
};

struct SceneRegistrar {
  SceneRegistrar(const char* name, SceneBuilder builder) {
    SceneRegistry::add(name, std::move(builder));
  }
};

#define SNIPER_SCENE_CAT2(a, b) a##b
#define SNIPER_SCENE_CAT(a, b) SNIPER_SCENE_CAT2(a, b)
// Registers `builder` (a void(World&) callable) under `name`.
#define SNIPER_SCENE(name, builder) \
  static const ::sniper::SceneRegistrar SNIPER_SCENE_CAT(sceneRegistrar_, __LINE__){name, builder}

}  // namespace sniper
