// Scene object hierarchy and transform maths.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sniper {

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return world_->engine(); }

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
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  auto& oldList = parent_ ? parent_->children_ : world_->rootsInOrder_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : world_->rootsInOrder_).push_back(this);
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    localScale_ = Vec3(ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y,
                       ps.z != 0.f ? ws.z / ps.z : ws.z);
  }
  world_->refreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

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

glm::mat4 GameObject::localToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.f));
}

void GameObject::setPosition(const Vec3& worldPosition) {
  if (!parent_) {
    localPosition_ = worldPosition;
    return;
  }
  localPosition_ = Vec3(glm::inverse(parent_->localToWorld()) * Vec4(worldPosition, 1.f));
}

Quat GameObject::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void GameObject::setRotation(const Quat& worldRotation) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation)
                           : glm::normalize(worldRotation);
}

Vec3 GameObject::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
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
  keepAcrossLoads_ = true;
}

}  // namespace sniper
