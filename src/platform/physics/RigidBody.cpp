// Rigid body component: settings that rebuild the Bullet body, and the
// velocity, impulse and force calls that act on it directly.
#include "platform/physics/RigidBody.h"

#include "platform/physics/BulletObjects.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace sniper {

// The header only forward-declares RigidBodyBullet, so the delete sits here, where the type is
// complete and its destructor can run.
void RigidBodyBulletDeleter::operator()(RigidBodyBullet* p) const { delete p; }

RigidBody::~RigidBody() = default;

namespace {
// Gate for the calls that push or set velocity: null unless the body is in the world, not
// kinematic and has a Bullet body, which turns those calls into no-ops.
btRigidBody* simulated(const RigidBody& rb, const std::unique_ptr<RigidBodyBullet, RigidBodyBulletDeleter>& bt) {
  if (!rb.inWorld() || rb.isKinematic() || !bt || !bt->body) return nullptr;
  return bt->body.get();
}
}  // namespace

void RigidBody::setMass(float mass) {
  if (mass == mass_) return;
  mass_ = mass;
  // Until the body is registered the new value is only stored; afterwards the Bullet body has to
  // be rebuilt to pick it up.
  if (registered_)
    if (auto* physics = engine().findService<PhysicsWorld>()) physics->rebuild(object());
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (registered_)
    if (auto* physics = engine().findService<PhysicsWorld>()) physics->rebuild(object());
}

void RigidBody::setUseGravity(bool on) {
  if (on == gravity_) return;
  gravity_ = on;
  if (registered_)
    if (auto* physics = engine().findService<PhysicsWorld>()) physics->rebuild(object());
}

void RigidBody::setFreezeRotation(bool on) {
  if (on == freezeRotation_) return;
  freezeRotation_ = on;
  if (registered_)
    if (auto* physics = engine().findService<PhysicsWorld>()) physics->rebuild(object());
}

Vec3 RigidBody::velocity() const {
  // Reads skip simulated(), so a kinematic body reports Bullet's value too; without a Bullet body
  // the answer is zero.
  return bt_ && bt_->body ? fromBt(bt_->body->getLinearVelocity()) : Vec3(0.f);
}

void RigidBody::setVelocity(const Vec3& v) {
  if (btRigidBody* b = simulated(*this, bt_)) {
    b->setLinearVelocity(toBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, and a sleeping one is not moved;
    // the forced activation makes the change take effect.
    b->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  return bt_ && bt_->body ? fromBt(bt_->body->getAngularVelocity()) : Vec3(0.f);
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  if (btRigidBody* b = simulated(*this, bt_)) {
    b->setAngularVelocity(toBt(w));
    b->activate(true);
  }
}

void RigidBody::addImpulse(const Vec3& impulse) {
  if (btRigidBody* b = simulated(*this, bt_)) {
    b->applyCentralImpulse(toBt(impulse));
    b->activate(true);
  }
}

void RigidBody::addImpulseAtPoint(const Vec3& impulse, const Vec3& worldPoint) {
  if (btRigidBody* b = simulated(*this, bt_)) {
    // Bullet wants the point as a world-axis offset from the centre of mass: centre (0,1,0) and
    // point (0,2,0) give (0,1,0).
    b->applyImpulse(toBt(impulse), toBt(worldPoint) - b->getCenterOfMassPosition());
    b->activate(true);
  }
}

void RigidBody::addForce(const Vec3& force) {
  // Bullet clears applied forces after each step, so this pushes for the
  // next step only.
  if (btRigidBody* b = simulated(*this, bt_)) {
    b->applyCentralForce(toBt(force));
    b->activate(true);
  }
}

bool RigidBody::isSleeping() const {
  // A body that merely wants to deactivate still counts as awake.
  return bt_ && bt_->body && bt_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
  if (bt_ && bt_->body) bt_->body->activate(true);
}

void RigidBody::onEnable() { engine().service<PhysicsWorld>().registerBody(*this); }

void RigidBody::onDisable() {
  // Unlike onEnable, this tolerates a missing physics service and then does nothing.
  if (auto* physics = engine().findService<PhysicsWorld>()) physics->unregisterBody(*this);
}

}  // namespace sniper
