// Scene object hierarchy and transform maths.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sniper {

// Defined here, where Component is a complete type: the header only forward-declares it, and
// destroying the owned components needs the full definition.
GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return world_->engine(); }

// Ownership and the back pointer are in place before the world registers the component. The
// reference is taken first because the move leaves c null.
Component& GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  c->object_ = this;
  components_.push_back(std::move(c));
  world_->registerComponent(ref);
  return ref;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  world_->refreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this || destroyed_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values derive from the parent chain, so they must be read before parent_ changes.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  auto& oldList = parent_ ? parent_->children_ : world_->rootsInOrder_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  // Called directly, not through moved(), so the pose version rises even if the object is already
  // fully stale.
  markStale();
  (parent_ ? parent_->children_ : world_->rootsInOrder_).push_back(this);
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    // World scale 3 under parent scale 2 gives local 1.5; where the parent's scale is 0, the world
    // scale is taken as is to avoid dividing by zero. No moved() is needed, since nothing after
    // markStale() has refreshed this object's caches.
    localScale_ = Vec3(ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y,
                       ps.z != 0.f ? ws.z / ps.z : ws.z);
  }
  world_->refreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

// Searches direct children only, inactive ones included; among equal names the earliest in child
// order wins.
GameObject* GameObject::findChild(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::string GameObject::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

void GameObject::markStale() {
  // A stale object's subtree is stale already, so the walk stops there.
  stale_ = kAllStale;
  // moved() skips a fully stale object, so several setter calls with no world value cached in
  // between raise this once.
  ++poseVersion_;
  for (GameObject* c : children_)
    if (c->stale_ != kAllStale) c->markStale();
}

// Each world value is the same sum its uncached form was, so a cached value
// equals a fresh one to the last bit.
glm::mat4 GameObject::localToWorld() const {
  if (stale_ & kMatrixStale) {
    // Applied right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.f), localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
    stale_ &= ~kMatrixStale;
  }
  return worldMatrix_;
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.f));
}

void GameObject::setPosition(const Vec3& worldPosition) {
  if (!parent_) {
    setLocalPosition(worldPosition);
    return;
  }
  // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
  setLocalPosition(Vec3(glm::inverse(parent_->localToWorld()) * Vec4(worldPosition, 1.f)));
}

// A top-level object's world values are its local ones; reading them still
// clears the stale mark, so that the next change marks the subtree again.
Quat GameObject::rotation() const {
  if (!parent_) {
    stale_ &= ~kRotationStale;
    return localRotation_;
  }
  if (stale_ & kRotationStale) {
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    stale_ &= ~kRotationStale;
  }
  return worldRotation_;
}

void GameObject::setRotation(const Quat& worldRotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation)
                           : glm::normalize(worldRotation));
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) {
    stale_ &= ~kScaleStale;
    return localScale_;
  }
  if (stale_ & kScaleStale) {
    // Multiplies per axis and ignores rotation, so the skew of a turned child under an unevenly
    // scaled parent shows only in the matrix.
    worldScale_ = parent_->lossyScale() * localScale_;
    stale_ &= ~kScaleStale;
  }
  return worldScale_;
}

Vec3 GameObject::composedPosition() const {
  if (!parent_) {
    stale_ &= ~kComposedStale;
    return localPosition_;
  }
  if (stale_ & kComposedStale) {
    // An unrotated parent at x = 1 with scale 2 puts local x = 3 at 1 + 2 * 3 = 7.
    composedPosition_ = parent_->composedPosition() +
                        parent_->rotation() * (parent_->lossyScale() * localPosition_);
    stale_ &= ~kComposedStale;
  }
  return composedPosition_;
}

Vec3 GameObject::transformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * Vec4(local, 1.f));
}

void GameObject::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  Vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-12f) return;  // no direction: keep the orientation
  setRotation(lookRotation(dir, worldUp));
}

void GameObject::keepAcrossLoads() {
  if (parent_) setParent(nullptr, true);
  // Only this object is marked; its children's own flags stay unchanged.
  keepAcrossLoads_ = true;
}

}  // namespace sniper
