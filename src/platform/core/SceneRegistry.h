// The registry of scene builders by name. Each scene's builder lives in
// src/content; the content's registerScenes() adds them all, called once by
// the program (and the test runner) before the first scene loads. Scene
// names are case-sensitive and one builder may serve several names; adding
// a name again replaces its builder.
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

}  // namespace sniper
