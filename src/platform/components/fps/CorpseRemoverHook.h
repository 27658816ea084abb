// The platform's face of the game's corpse remover. The game's remover
// script derives from this beside its script base and sits, disabled, on
// each enemy's root; the death handling finds it by dynamic_cast, hands it
// the enemy's body stay time and enables it, exactly once per death. Lets
// the framework switch the remover on without knowing the game's scripts.
#pragma once

namespace sniper {

class CorpseRemoverHook {
 public:
  virtual ~CorpseRemoverHook() = default;
  // Seconds the body stays before the remover destroys it.
  virtual void setBodyStayTime(float seconds) = 0;
};

}  // namespace sniper
