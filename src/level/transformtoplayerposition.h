// transformtoplayerposition: when the scene starts, moves its object to the
// player's position (the object carrying InputControl), once. Orientation
// is kept and the object does not follow the player afterwards.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class transformtoplayerposition : public ScriptOf<transformtoplayerposition> {
 public:
  static constexpr std::string_view kClass = "transformtoplayerposition";
  void onStart() override;
};

}  // namespace sniper
