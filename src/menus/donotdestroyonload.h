// Keeps the first object that carries it alive across scene loads and
// removes every later copy as it is created, logging "Occur" for each.
// Single instance, first wins; the registration is per Engine
// (SingleInstance), empty when an engine starts.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class donotdestroyonload : public ScriptOf<donotdestroyonload> {
 public:
  static constexpr std::string_view kClass = "donotdestroyonload";

  // The registered (first) keep-alive object's script of this engine, or null.
  static donotdestroyonload* d(const Engine& engine);

  void onCreate() override;
};

}  // namespace sniper
