// Small helpers for the author-set object references scripts hold: show or
// hide an object through a handle that may have gone empty, read an
// object's own shown flag, and index a list of references with a check.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sniper {

// Shows or hides the object behind `ref`; nothing when it is gone.
inline void setShown(const ObjRef& ref, bool shown) {
  if (GameObject* o = ref.get()) o->setActive(shown);
}

// The object's own flag, whatever its parents show.
inline bool shownSelf(const GameObject* o) { return o && o->activeSelf(); }

// Entry `index` of an author-set list, or null when the index is outside it
// or the object is gone.
inline GameObject* entry(const std::vector<ObjRef>& list, long long index) {
  if (index < 0 || index >= static_cast<long long>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

// Shows or hides entry `index` of a list; nothing when there is none.
inline void setShown(const std::vector<ObjRef>& list, long long index, bool shown) {
  setShown(entry(list, index), shown);
}

}  // namespace sniper
