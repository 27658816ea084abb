// bullettranslate: the forward drive of the final shot's visible bullet.
// Moves its object along its own forward axis by a fixed distance every
// frame, not per second: the bullet keeps its on-screen pace during the kill
// camera's slow motion.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class bullettranslate : public ScriptOf<bullettranslate> {
 public:
  static constexpr std::string_view kClass = "bullettranslate";
  float translatevalue = 1.f;  // world units per frame; the sniper shot slows it near the target
  void onFrame() override;
};

}  // namespace sniper
