// Templates: recipes that build a fresh object tree. A copy of a template at
// a position and orientation runs the recipe inside a build batch and places
// the root (World::instantiate). Live objects are never deep-copied.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sniper {

class GameObject;
class World;

struct Template {
  std::string name;
  std::function<GameObject&(World&)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(std::string name,
                                std::function<GameObject&(World&)> build) {
  return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace sniper
