// The autoplay bot's eye and aim. Turning the view onto an enemy is the
// scenario runner's own `aim-at-enemy` (the chest of the nearest living
// enemy, one in sight when there is any), called through its command table
// so the bot and the scenarios aim alike. What the view then rests on is
// tested with the same rays the rifle and the final shot cast.
#pragma once

namespace sniper {

class CharacterDamage;
class Engine;
class autoshot;

class BotAim {
 public:
  explicit BotAim(Engine& engine) : engine_(engine) {}

  // False when no living enemy is left (or there is no player to turn).
  bool aimAtEnemy();
  // A sniper's refinement: from the chest of `enemy` up to his head when
  // the head is in sight; false (the aim stays) when it is not.
  bool raiseToHead(CharacterDamage& enemy);

  struct Sight {
    CharacterDamage* enemy = nullptr;  // a living enemy under the cross-hair
    bool targetPart = false;           // on a part the final shot accepts
    float distance = 0.f;
  };
  // Along the player's view, as the rifle's shot flies.
  Sight rifleSight() const;
  // Along the final shot's aiming object, as its line of sight is cast.
  Sight finalShotSight(const autoshot& shot) const;

 private:
  Engine& engine_;
};

}  // namespace sniper
