// Enemy health, the death handling (limp body, stopped behaviour, corpse
// remover switched on once) and the ragdoll switch.
#include "platform/components/fps/CharacterDamage.h"

#include <algorithm>

#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/CorpseRemoverHook.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/NavAgent.h"
#include "platform/components/fps/NpcAttack.h"
#include "platform/components/fps/StuckProjectile.h"

namespace sniper {

// Projectiles stuck in the enemy have bodies below it too; leaving them out keeps them from being
// jointed or switched as if they were limbs.
std::vector<RigidBody*> CharacterDamage::bodyParts() const {
  std::vector<RigidBody*> parts;
  for (RigidBody* rb : object().getAllInChildren<RigidBody>(true))
    if (!rb->object().get<StuckProjectile>()) parts.push_back(rb);
  return parts;
}

// Health only changes while alive, but the push at the end also applies to a corpse. It comes last
// on purpose: a killing hit runs die() first, which makes the parts non-kinematic, so the same
// shot can throw the body.
void CharacterDamage::applyDamage(float amount, const Vec3& point, const Vec3& direction,
                                  float force, GameObject* part) {
  if (!dead_) {
    // Only a hit on exactly the head object is scaled: with a headMultiplier of 4, an amount of 25
    // takes 100 health.
    if (part && headPart && part == headPart.get()) amount *= headMultiplier;
    health -= amount;
    if (health <= 0.f) {
      health = 0.f;
      die();
    } else {
      if (Animator* anim = object().get<Animator>()) anim->setTrigger("Hit");
      if (auto* source = object().get<AudioSource>(); source && !hitSound.empty())
        source->playOneShot(hitSound);
    }
  }
  if (!part || force <= 0.f) return;
  if (RigidBody* rb = part->get<RigidBody>(); rb && !rb->isKinematic())
    rb->addImpulseAtPoint(normalizedOrZero(direction) * force, point);
}

void CharacterDamage::die() {
  // Keeps death to a single run; a second pass would darken the meshes again and repeat the sound.
  if (dead_) return;
  dead_ = true;
  health = 0.f;
  if (auto* ai = object().get<EnemyAI>()) ai->setEnabled(false);
  if (auto* attack = object().get<NpcAttack>()) {
    attack->setEnabled(false);
    // Switched off by hand, so a death in the middle of a shot does not leave the flash lit.
    if (GameObject* flash = attack->muzzleFlash.get()) flash->setActive(false);
  }
  if (auto* nav = object().get<NavAgent>()) {
    nav->stop();
    nav->setEnabled(false);
  }
  // Played while the animator is still enabled; setRagdoll switches it off further down.
  if (auto* anim = object().get<Animator>()) anim->play("Dead");
  for (MeshRenderer* mesh : object().getAllInChildren<MeshRenderer>(true)) {
    if (mesh->emission > 0.f) continue;  // a flash stays a flash
    // Each colour channel is scaled and alpha kept: with a deadShade of 0.5, a red of 0.8 becomes
    // 0.4.
    mesh->color = Color{mesh->color.r * deadShade, mesh->color.g * deadShade, mesh->color.b * deadShade, mesh->color.a};
    mesh->rim = 0.f;
  }
  if (auto* source = object().get<AudioSource>(); source && !dieSound.empty())
    source->playOneShot(dieSound);
  setRagdoll(true);
  enableCorpseRemover();
}

// The first component that is a CorpseRemoverHook decides the matter, and any further ones are
// left alone. With none on the object, nothing happens and the count stays as it is.
void CharacterDamage::enableCorpseRemover() {
  for (const auto& c : object().components()) {
    auto* hook = dynamic_cast<CorpseRemoverHook*>(c.get());
    if (!hook) continue;
    // Already switched on by whoever killed the enemy: one count per death.
    if (c->enabled()) return;
    // Set before enabling, so the remover already has its stay time when it comes on.
    hook->setBodyStayTime(bodyStayTime);
    c->setEnabled(true);
    ++removersEnabled_;
    return;
  }
}

void CharacterDamage::setRagdoll(bool on) {
  // Asking for the present state does nothing; otherwise a second switch-on would add another set
  // of joints over the first.
  if (on == ragdoll_) return;
  ragdoll_ = on;
  auto& physics = engine().service<PhysicsWorld>();
  std::vector<RigidBody*> parts = bodyParts();
  if (!on) {
    // Going back removes the joints before the parts turn kinematic and the animator takes over
    // again. Neither health nor dead_ changes, so this does not revive the enemy.
    for (JointId j : joints_) physics.removeJoint(j);
    joints_.clear();
    for (RigidBody* rb : parts) rb->setKinematic(true);
    if (auto* anim = object().get<Animator>()) anim->setEnabled(true);
    return;
  }
  // The animation stops; the parts fall as one jointed body.
  if (auto* anim = object().get<Animator>()) anim->setEnabled(false);
  // Every part of this enemy shares one number taken from its object's index; the +1 keeps it
  // above zero, so index 0 gives group 1.
  const int group = int(object().ref().index) + 1;
  // All parts are prepared before the first joint is made, so each joint links two bodies that are
  // already dynamic and in the same group.
  for (RigidBody* rb : parts) {
    rb->selfCollisionGroup = group;
    rb->angularDamping = 0.85f;
    rb->setKinematic(false);
  }
  for (RigidBody* child : parts) {
    GameObject* up = child->object().parent();
    RigidBody* parent = up ? up->get<RigidBody>() : nullptr;
    // Only the direct parent object is looked at. A part whose parent carries no listed body, such
    // as the topmost one, gets no joint of its own, though its children may still hang from it.
    if (!parent || std::find(parts.begin(), parts.end(), parent) == parts.end()) continue;
    GameObject& part = child->object();
    const bool head = part.compareTag("Flesh") && headPart && &part == headPart.get();
    // An id that tests false is not stored, so joints_ holds only what the switch back has to
    // remove.
    if (JointId id = joinPart(physics, *parent, *child, head)) joints_.push_back(id);
  }
}

JointId CharacterDamage::joinPart(PhysicsWorld& physics, RigidBody& parent, RigidBody& child, bool head) {
  GameObject& part = child.object();
  // Each part's origin is its joint; the bone runs to its shape's centre.
  const Vec3 pivot = part.position();
  Vec3 bone(0.f, -1.f, 0.f);
  // Subtracting the pivot turns the world point into a direction. An unrotated, unscaled part with
  // its shape centred at (0, -0.2, 0) gives exactly that vector; without a collider the bone
  // points straight down.
  if (auto* col = part.get<Collider>()) bone = part.transformPoint(col->center()) - pivot;
  // The head gets tighter limits than the other parts.
  const JointLimits limits = head ? JointLimits{30.f, 20.f} : JointLimits{55.f, 35.f};
  return physics.addJoint(parent, child, pivot, bone, limits);
}

}  // namespace sniper
