// Animation controller state: the current state of the base layer by name,
// named triggers and booleans, and an off switch (the component's enabled
// flag: switched off, the pose freezes and the state no longer changes).
// What moves the state is the owner's business: the player rig sets
// "Crouch Idle" while crouched, enemies play their own states.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class Animator : public Component {
 public:
  std::string stateName = "Idle";

  const std::string& currentState() const { return stateName; }
  // Moves the base layer to `state` (ignored while switched off).
  void play(std::string_view state) {
    if (enabled()) stateName = std::string(state);
  }
  bool isInState(std::string_view state) const { return stateName == state; }

  void setTrigger(std::string_view name) { triggers_.insert(std::string(name)); }
  // True once per trigger set; the owner consumes it.
  bool consumeTrigger(std::string_view name) {
    auto it = triggers_.find(std::string(name));
    if (it == triggers_.end()) return false;
    triggers_.erase(it);
    return true;
  }
  void setBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool getBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
  }

 private:
  std::set<std::string> triggers_;
  std::map<std::string, bool> bools_;
};

}  // namespace sniper
