// The on-screen controls of a mission: a move stick at the bottom left (it
// follows a finger that lands elsewhere on the left side), a look area over
// the right side (two fingers on it pinch the scope's zoom), a fire button,
// the final-shot button and HOLD BREATH beside them at the bottom right. Pointers (fingers, or the mouse as pointer 0) land on one part and
// keep it until they lift. The window draws from this state and turns it
// into the touch layer's names; this class knows nothing of GL, so the tests
// drive it directly. Sizes are reference pixels of the 1080-high canvas.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

class TouchControls {
 public:
  enum class Part { None, MoveStick, Look, Fire, Shoot, Breath };

  struct Geometry {
    Vec2 screen{1.f, 1.f};
    float scale = 1.f;
    Vec2 moveCentre{0.f};
    float moveRadius = 0.f;
    Vec2 fireCentre{0.f};
    float fireRadius = 0.f;
    Vec2 shootCentre{0.f};
    float shootRadius = 0.f;
    Vec2 breathCentre{0.f};  // HOLD BREATH, beside fire
    float breathRadius = 0.f;
    float lookFromX = 0.f;    // the look area is right of this
    float moveUpToY = 0.f;    // a floating stick starts below this
  };

  void layout(const UiLayout& ui) {
    float s = ui.scale();
    g_.screen = {ui.width(), ui.height()};
    g_.scale = s;
    g_.moveCentre = {260.f * s, 260.f * s};
    g_.moveRadius = 130.f * s;
    g_.fireCentre = {ui.width() - 230.f * s, 250.f * s};
    g_.fireRadius = 115.f * s;
    g_.shootCentre = {ui.width() - 230.f * s, 500.f * s};
    g_.shootRadius = 85.f * s;
    g_.breathCentre = {ui.width() - 85.f * s, 445.f * s};
    g_.breathRadius = 65.f * s;
    g_.lookFromX = ui.width() * 0.4f;
    g_.moveUpToY = ui.height() * 0.8f;
    if (!stickHeld()) stickBase_ = g_.moveCentre;
  }
  const Geometry& geometry() const { return g_; }

  // A scene may hide the fire or final-shot button (the mission shows one
  // at a time); a hidden button lets go and takes no pointer.
  void setShown(Part part, bool shown) {
    if (part == Part::Fire) fireShown_ = shown;
    if (part == Part::Shoot) shootShown_ = shown;
    if (!shown)
      pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                     [&](const Pointer& q) { return q.part == part; }),
                      pointers_.end());
  }
  bool shown(Part part) const {
    return part == Part::Fire ? fireShown_ : part == Part::Shoot ? shootShown_ : true;
  }

  Part partAt(Vec2 p) const {
    if (fireShown_ && glm::length(p - g_.fireCentre) <= g_.fireRadius * 1.1f) return Part::Fire;
    if (shootShown_ && glm::length(p - g_.shootCentre) <= g_.shootRadius * 1.1f) return Part::Shoot;
    if (glm::length(p - g_.breathCentre) <= g_.breathRadius * 1.1f) return Part::Breath;
    if (glm::length(p - g_.moveCentre) <= g_.moveRadius * 1.6f) return Part::MoveStick;
    if (p.x < g_.lookFromX && p.y < g_.moveUpToY) return Part::MoveStick;
    if (p.x >= g_.lookFromX) return Part::Look;
    return Part::None;
  }

  // True when the controls took the pointer.
  bool pointerDown(int id, Vec2 p) {
    pointerUp(id);
    Part part = partAt(p);
    if (part == Part::None) return false;
    if (part == Part::MoveStick) {
      if (stickHeld()) return false;  // one finger steers
      stickBase_ = glm::length(p - g_.moveCentre) <= g_.moveRadius * 1.6f ? g_.moveCentre : p;
      steer(p);
    }
    pointers_.push_back({id, part, p});
    return true;
  }

  bool pointerMove(int id, Vec2 p) {
    Pointer* ptr = find(id);
    if (!ptr) return false;
    if (ptr->part == Part::MoveStick) steer(p);
    if (ptr->part == Part::Look) {
      // Two fingers on the look area pinch the zoom instead of turning.
      const Pointer* other = otherLook(id);
      if (other) {
        const float before = glm::length(ptr->last - other->last);
        const float after = glm::length(p - other->last);
        if (before > 1.f && after > 1.f) pinch_ += std::log2(after / before);
      } else {
        look_ += (p - ptr->last) / g_.scale;
      }
    }
    ptr->last = p;
    return true;
  }

  bool pointerUp(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& q) { return q.id == id; });
    if (it == pointers_.end()) return false;
    if (it->part == Part::MoveStick) {
      stick_ = Vec2(0.f);
      stickBase_ = g_.moveCentre;
    }
    pointers_.erase(it);
    return true;
  }

  void releaseAll() {
    pointers_.clear();
    stick_ = Vec2(0.f);
    stickBase_ = g_.moveCentre;
    look_ = Vec2(0.f);
    pinch_ = 0.f;
  }

  // Stick deflection, each axis -1..1, length at most 1.
  Vec2 stick() const { return stick_; }
  Vec2 stickBase() const { return stickBase_; }
  bool stickHeld() const { return holds(Part::MoveStick); }
  bool fireHeld() const { return holds(Part::Fire); }
  bool shootHeld() const { return holds(Part::Shoot); }
  bool breathHeld() const { return holds(Part::Breath); }
  bool holds(Part part) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& q) { return q.part == part; });
  }
  bool owns(int id) const { return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& q) { return q.id == id; }); }

  // Doublings of the distance between two fingers on the look area since
  // the last call (negative: the fingers closed).
  float takePinch() {
    float p = pinch_;
    pinch_ = 0.f;
    return p;
  }

  // Look-area motion since the last call, in reference pixels, +y up.
  Vec2 takeLook() {
    Vec2 l = look_;
    look_ = Vec2(0.f);
    return l;
  }

 private:
  struct Pointer {
    int id;
    Part part;
    Vec2 last;
  };
  const Pointer* otherLook(int id) const {
    for (const auto& q : pointers_)
      if (q.id != id && q.part == Part::Look) return &q;
    return nullptr;
  }
  Pointer* find(int id) {
    for (auto& q : pointers_)
      if (q.id == id) return &q;
    return nullptr;
  }
  void steer(Vec2 p) {
    Vec2 d = (p - stickBase_) / std::max(g_.moveRadius, 1e-3f);
    float len = glm::length(d);
    stick_ = len > 1.f ? d / len : d;
  }

  Geometry g_;
  std::vector<Pointer> pointers_;
  Vec2 stickBase_{0.f};
  Vec2 stick_{0.f};
  Vec2 look_{0.f};
  float pinch_ = 0.f;
  bool fireShown_ = true;
  bool shootShown_ = true;
};

}  // namespace sniper
