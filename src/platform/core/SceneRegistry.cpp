// Scene builder registry (static, filled before main runs).
#include "platform/core/SceneRegistry.h"

#include <algorithm>
#include <map>

namespace sniper {

namespace {
std::map<std::string, SceneBuilder, std::less<>>& registry() {
  // A static inside the function is built on first use, so add() works even from another file's
  // static initialiser. std::less<> lets find() look up a string_view without making a string.
  static std::map<std::string, SceneBuilder, std::less<>> r;
  return r;
}
}  // namespace

void SceneRegistry::add(std::string name, SceneBuilder builder) {
  registry()[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  // The address of a map value survives later additions; adding the same name again replaces the
  // builder behind it.
  return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() {
  std::vector<std::string> out;
  for (auto& [name, b] : registry()) out.push_back(name);
  return out;
}

std::string SceneRegistry::knownNames() {
  std::string out;
  for (auto& n : names()) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace sniper
