// A scene object: name, tag, layer, active flag, parent and ordered children,
// a transform, and the components attached to it.
// Owned by the World (created and destroyed only through it); components are
// owned by their object. World values of the transform are derived from the
// parent chain, so a moved parent carries its children; each is cached and
// worked out again only after the object or an ancestor moved (a change
// marks the whole subtree stale and bumps each stale object's pose version,
// which the physics compares to skip colliders that did not move).
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace sniper {

class Component;
class Engine;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  Engine& engine() const;
  ObjRef ref() const { return ObjRef(world_, index_, gen_); }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  // Own flag; the object is active in the scene only when every ancestor is.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  // Re-parents, keeping the world placement when `keepWorld` is true.
  void setParent(GameObject* parent, bool keepWorld = true);
  std::size_t childCount() const { return children_.size(); }
  // Child by index; nullptr when out of range.
  GameObject* child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* findChild(std::string_view name) const;
  GameObject* root();
  std::string path() const;

  // Transform.
  const Vec3& localPosition() const { return localPosition_; }
  // Setting the value an object already has changes nothing, so its
  // cached world values (and its colliders) stay as they are.
  void setLocalPosition(const Vec3& p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    moved();
  }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) {
    if (sameBits(q, localRotation_)) return;
    localRotation_ = q;
    moved();
  }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(eulerToQuat(e)); }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    moved();
  }

  Vec3 position() const;
  void setPosition(const Vec3& worldPosition);
  Quat rotation() const;
  void setRotation(const Quat& worldRotation);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(eulerToQuat(e)); }
  Vec3 lossyScale() const;
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  glm::mat4 localToWorld() const;
  Vec3 transformPoint(const Vec3& local) const;
  // World position composed from rotations and scales (no matrix), the form
  // the physics places its colliders by.
  Vec3 composedPosition() const;
  // Changes whenever this object or an ancestor moved, turned or scaled.
  std::uint32_t poseVersion() const { return poseVersion_; }
  // Moves by a world-space offset.
  void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
  // Rotates about the object's own axes by Euler degrees.
  void rotateLocal(const Vec3& eulerDegrees) {
    setLocalRotation(glm::normalize(localRotation_ * eulerToQuat(eulerDegrees)));
  }
  void lookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args);
  template <class T>
  T* get() const;
  template <class T>
  T* getInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const;
  template <class T>
  T* getInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }

  // Keeps this object (moved to the top of the hierarchy) alive across
  // scene loads.
  void keepAcrossLoads();
  bool keptAcrossLoads() const { return keepAcrossLoads_; }

 private:
  friend class World;
  friend class Component;
  GameObject(World* world, std::uint32_t index, std::uint32_t gen, std::string name)
      : world_(world), index_(index), gen_(gen), name_(std::move(name)) {}
  Component& attach(std::unique_ptr<Component> c);
  // Bit for bit (a -0 or a NaN is a change like any other).
  template <class V>
  static bool sameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
  }
  // Marks the cached world values of this object and its subtree stale.
  void moved() {
    if (stale_ != kAllStale) markStale();
  }
  void markStale();

  // Cached world values, each worked out on demand from the parent's.
  enum : std::uint8_t { kMatrixStale = 1, kRotationStale = 2, kScaleStale = 4, kComposedStale = 8,
                        kAllStale = 15 };

  World* world_;
  std::uint32_t index_;
  std::uint32_t gen_;
  std::uint64_t creationSeq_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool keepAcrossLoads_ = false;
  bool inBatch_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::uint8_t stale_ = kAllStale;
  std::uint32_t poseVersion_ = 0;
  mutable glm::mat4 worldMatrix_{1.f};
  mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 worldScale_{1.f};
  mutable Vec3 composedPosition_{0.f};
};

}  // namespace sniper
