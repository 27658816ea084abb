// The registration slot of a single-instance manager (sound manager, panel
// switcher, keep-alive object), kept per Engine instead of in a global, so a
// test that builds many engines never sees a manager of an earlier one. The
// slot holds a weak handle: once the registered manager is destroyed it reads
// as none. Which rule a manager follows (newest or first wins) is its own.
#pragma once

#include "platform/core/Engine.h"

namespace sniper {

template <class T>
class SingleInstance {
 public:
  explicit SingleInstance(Engine&) {}

  T* get() const { return registered_.get(); }
  void set(T* manager) { registered_ = Ref<T>(manager); }

  // The registered manager of `engine`, or null; safe during teardown
  // because it never creates the slot.
  static T* of(const Engine& engine) {
    const auto* slot = engine.findService<SingleInstance<T>>();
    return slot ? slot->get() : nullptr;
  }

 private:
  Ref<T> registered_;
};

}  // namespace sniper
