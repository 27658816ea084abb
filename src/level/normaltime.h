// normaltime: brings the game clock back to full speed the first time its
// object becomes active (once per object), e.g. on a panel shown during a
// slow motion.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class normaltime : public ScriptOf<normaltime> {
 public:
  static constexpr std::string_view kClass = "normaltime";
  void onStart() override;
};

}  // namespace sniper
