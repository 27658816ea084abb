// Weak handles to scene objects and components.
// A handle is a slot index plus the generation the slot had when the handle
// was taken; once the target is destroyed the slot's generation moves on and
// the handle reads as empty. "Destroyed" and "none" test the same. Scripts keep
// handles across frames, never raw pointers.
#pragma once

#include <cstdint>
#include <type_traits>

namespace sniper {

class World;
class GameObject;

struct ObjRef {
  World* world = nullptr;
  std::uint32_t index = 0;
  std::uint32_t gen = 0;

  ObjRef() = default;
  ObjRef(World* w, std::uint32_t i, std::uint32_t g) : world(w), index(i), gen(g) {}
  ObjRef(const GameObject* o);  // NOLINT: implicit on purpose, like a pointer
  ObjRef(const GameObject& o) : ObjRef(&o) {}

  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ObjRef& a, const ObjRef& b) {
    return a.world == b.world && a.index == b.index && a.gen == b.gen;
  }
};

// Handle to a component of type T (or a subclass). Defined in World.h.
template <class T>
struct Ref {
  World* world = nullptr;
  std::uint32_t index = 0;
  std::uint32_t gen = 0;

  Ref() = default;
  Ref(T* component);  // NOLINT: implicit on purpose
  Ref(T& component) : Ref(&component) {}
  template <class U>
  Ref(const Ref<U>& other)
    requires std::is_base_of_v<T, U>
      : world(other.world), index(other.index), gen(other.gen) {}

  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.world == b.world && a.index == b.index && a.gen == b.gen;
  }
};

}  // namespace sniper
