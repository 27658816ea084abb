// RemoveBody: the corpse remover on every enemy and on the body that
// replaces an enemy at its death. It waits disabled; whoever kills the enemy
// enables it, and its start counts the kill on the level controller and,
// half a second of game time later, pays the kill's coins. After the body's
// stay time it drops the pickup and stuck projectiles and removes the body.
#pragma once

#include "platform/core/Component.h"
#include "platform/components/fps/CorpseRemoverHook.h"

namespace sniper {

class GamePlay;

class RemoveBody : public ScriptOf<RemoveBody>, public CorpseRemoverHook {
 public:
  static constexpr std::string_view kClass = "RemoveBody";
  static void describe(Operations<RemoveBody>& ops) {
    ops("disablecam", &RemoveBody::disablecam);
  }

  static constexpr int kCoinsPerKill = 50;

  ObjRef Killcoincollected;  // "+50" pop-up, shown for half a second
  Ref<GamePlay> g;           // looked up at start
  float bodyStayTime = 10.f; // the death handling copies the enemy's own value
  ObjRef pickup;             // optional weapon pickup, detached before removal

  void disablecam();
  void setBodyStayTime(float seconds) override { bodyStayTime = seconds; }

  void onStart() override;
  void onPhysicsStep() override;

 private:
  void releaseStuckProjectiles();

  double startTime_ = 0.0;
  bool paid_ = false;
};

}  // namespace sniper
