// A small shooting range built in code for the bullet-time rig's tests: a
// fresh engine with physics queries synced on every call, range enemies
// (reaction, animation and ragdoll scripts, an animator, box body parts on
// kinematic rigid bodies) and a few helpers to read the log.
#pragma once

#include <string>
#include <vector>

#include "level/bullettime/EnemyAnimationController.h"
#include "level/bullettime/EnemyController.h"
#include "level/bullettime/RagdollController.h"
#include "platform/core/Animation.h"
#include "platform/physics/Physics.h"
#include "support/SceneFixture.h"

namespace sniper::test {

class RangeFixture : public SceneFixture {
 protected:
  RangeFixture() {
    engine.service<PhysicsWorld>().autoSyncTransforms = true;
    engine.log().setEchoErrors(false);
  }

  struct Enemy {
    GameObject* root = nullptr;
    GameObject* chest = nullptr;  // a body part with a collider and a body
    GameObject* head = nullptr;   // a part with a collider but no body
    EnemyController* controller = nullptr;
    Animator* animator = nullptr;
    RigidBody* chestBody = nullptr;
  };

  // An enemy standing at `position`: chest box 0.5 wide, centre 1.3 up.
  // Made inside a batch so it is created whole; `weightless` parts neither
  // fall nor slow down once simulated, so impulses can be read exactly.
  Enemy spawnEnemy(Vec3 position, bool weightless = false, float chestMass = 2.f) {
    Enemy e;
    BuildBatch batch(world());
    e.root = &spawn("Enemy");
    e.root->setPosition(position);
    e.animator = &e.root->add<Animator>();
    e.root->add<EnemyAnimationController>();
    e.root->add<RagdollController>();
    e.controller = &e.root->add<EnemyController>();
    GameObject& pelvis = spawn("Pelvis", e.root);
    pelvis.setLocalPosition({0.f, 1.f, 0.f});
    e.chest = &spawn("Chest", &pelvis);
    e.chest->setLocalPosition({0.f, 0.3f, 0.f});
    e.chest->setLayer(layers::Npc);
    e.chest->add<BoxCollider>(Vec3(0.5f));
    e.chestBody = &e.chest->add<RigidBody>(chestMass, true);
    if (weightless) {
      e.chestBody->setUseGravity(false);
      e.chestBody->linearDamping = 0.f;
    }
    e.head = &spawn("Head", e.chest);
    e.head->setLocalPosition({0.f, 0.5f, 0.f});
    e.head->setLayer(layers::Npc);
    e.head->add<SphereCollider>(0.12f);
    return e;
  }

  std::size_t logged(std::uint64_t mark, std::string_view text) { return log().countSince(mark, text); }
  bool loggedError(std::uint64_t mark, std::string_view text) {
    return log().containsSince(mark, text, LogChannel::Error);
  }
};

}  // namespace sniper::test
