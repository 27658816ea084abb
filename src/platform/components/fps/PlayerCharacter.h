// The player character model's component: marks a character model of the
// player rig and gives its Animator (whose base layer reports "Crouch Idle"
// while the player is crouched). One sits on each of the rig's character
// models; only the equipped model is active, so a scene search finds it.
#pragma once

#include <string_view>

#include "platform/core/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sniper {

class PlayerCharacter : public ScriptOf<PlayerCharacter> {
 public:
  static constexpr std::string_view kClass = "PlayerCharacter";
  int characterIndex = 0;
  Animator* animator() const { return object().get<Animator>(); }
};

}  // namespace sniper
