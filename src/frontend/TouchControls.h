// The on-screen controls of a mission: a move stick at the bottom left (it
// follows a finger that lands elsewhere on the left side), a look area over
// the right side (two fingers on it pinch the scope's zoom), a fire button,
// the final-shot button and HOLD BREATH beside them at the bottom right; all
// mirrored for a left-handed player, sized and moved as the player arranged
// them (ControlArrangement; in its edit mode a finger drags a control instead
// of using it). Pointers (fingers, or the mouse as pointer 0) land on one part and
// keep it until they lift. The window draws from this state and turns it
// into the touch layer's names; this class knows nothing of GL, so the tests
// drive it directly. Each press and release of a button is also queued as an
// event with its pointer id, so the window hands every tap to the touch
// layer, however quickly a finger lands and lifts. Sizes are reference
// pixels of the 1080-high canvas.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/ControlArrangement.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

class TouchControls {
 public:
  enum class Part { None, MoveStick, Look, Fire, Shoot, Breath };
  // Buttons whose every press and release is queued as an event; HOLD
  // BREATH is read as held or not each frame.
  static bool isButton(Part p) { return p == Part::Fire || p == Part::Shoot; }

  // A button pressed or let go by one pointer, in the order they happened.
  struct ButtonEvent {
    Part part;
    int pointer;
    bool down;
    bool operator==(const ButtonEvent&) const = default;
  };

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
    float lookFromX = 0.f;    // the look area is right of this (left when mirrored)
    float moveUpToY = 0.f;    // a floating stick starts below this
    bool mirrored = false;    // left-handed: stick right, buttons left
  };

  // Where each control sits before the player's arrangement, and the name
  // its position is saved under.
  static UiRect defaultRect(Part part) {
    switch (part) {
      case Part::MoveStick: return UiRect{{0.f, 0.f}, {260.f, 260.f}, {260.f, 260.f}, {}, true};
      case Part::Fire: return UiRect{{1.f, 0.f}, {-230.f, 250.f}, {230.f, 230.f}, {}, true};
      case Part::Shoot: return UiRect{{1.f, 0.f}, {-230.f, 500.f}, {170.f, 170.f}, {}, true};
      case Part::Breath: return UiRect{{1.f, 0.f}, {-80.f, 440.f}, {120.f, 120.f}, {}, true};
      default: return UiRect{};
    }
  }
  static const char* controlName(Part part) {
    return part == Part::MoveStick ? "Stick" : part == Part::Fire ? "FIRE" : part == Part::Shoot ? "SHOT" : part == Part::Breath ? "BREATH" : "";
  }

  // `arrangement` (optional) is the player's arrangement; in its edit mode
  // drags move the controls and write their offsets into it.
  void layout(const UiLayout& ui, ControlArrangement* arrangement = nullptr) {
    layout_ = ui;
    arrangement_ = arrangement;
    g_.screen = {ui.width(), ui.height()};
    g_.scale = ui.scale();
    g_.mirrored = arrangement && arrangement->leftHanded;
    auto placeRound = [&](Part part, Vec2& centre, float& radius) {
      ScreenRect r = ui.placeArranged(defaultRect(part), controlName(part));
      centre = r.centre();
      radius = r.w * 0.5f;
    };
    placeRound(Part::MoveStick, g_.moveCentre, g_.moveRadius);
    placeRound(Part::Fire, g_.fireCentre, g_.fireRadius);
    placeRound(Part::Shoot, g_.shootCentre, g_.shootRadius);
    placeRound(Part::Breath, g_.breathCentre, g_.breathRadius);
    g_.lookFromX = ui.width() * 0.4f;
    g_.moveUpToY = ui.height() * 0.8f;
    if (!stickHeld()) stickBase_ = g_.moveCentre;
  }
  const Geometry& geometry() const { return g_; }
  bool editing() const { return arrangement_ && arrangement_->editing; }
  // A round control's centre and radius.
  std::pair<Vec2, float> circle(Part part) const {
    if (part == Part::Fire) return {g_.fireCentre, g_.fireRadius};
    if (part == Part::Shoot) return {g_.shootCentre, g_.shootRadius};
    if (part == Part::Breath) return {g_.breathCentre, g_.breathRadius};
    return {g_.moveCentre, g_.moveRadius};
  }

  // A scene may hide the fire or final-shot button (the mission shows one
  // at a time), or have no HOLD BREATH; a hidden button lets go and takes
  // no pointer.
  void setShown(Part part, bool shown) {
    if (part == Part::Fire) fireShown_ = shown;
    if (part == Part::Shoot) shootShown_ = shown;
    if (part == Part::Breath) breathShown_ = shown;
    if (shown) return;
    for (const Pointer& q : pointers_)
      if (q.part == part && isButton(part) && !q.dragging) events_.push_back({part, q.id, false});
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [&](const Pointer& q) { return q.part == part; }),
                    pointers_.end());
  }
  bool shown(Part part) const {
    return part == Part::Fire ? fireShown_ : part == Part::Shoot ? shootShown_ : part == Part::Breath ? breathShown_ : true;
  }

  Part partAt(Vec2 p) const {
    if (fireShown_ && glm::length(p - g_.fireCentre) <= g_.fireRadius * 1.1f) return Part::Fire;
    if (shootShown_ && glm::length(p - g_.shootCentre) <= g_.shootRadius * 1.1f) return Part::Shoot;
    if (breathShown_ && glm::length(p - g_.breathCentre) <= g_.breathRadius * 1.1f) return Part::Breath;
    if (glm::length(p - g_.moveCentre) <= g_.moveRadius * 1.6f) return Part::MoveStick;
    if (editing()) return Part::None;  // only the controls themselves are dragged
    // The stick's side and the look side swap for the left hand.
    const float x = g_.mirrored ? g_.screen.x - p.x : p.x;
    if (x < g_.lookFromX && p.y < g_.moveUpToY) return Part::MoveStick;
    if (x >= g_.lookFromX) return Part::Look;
    return Part::None;
  }

  // True when the controls took the pointer.
  bool pointerDown(int id, Vec2 p) {
    pointerUp(id);
    Part part = partAt(p);
    if (part == Part::None) return false;
    if (editing()) {
      pointers_.push_back({id, part, p, true,
                           arrangement_->offset(controlName(part), layout_.shapeKey())});
      return true;
    }
    if (part == Part::MoveStick) {
      if (stickHeld()) return false;  // one finger steers
      stickBase_ = glm::length(p - g_.moveCentre) <= g_.moveRadius * 1.6f ? g_.moveCentre : p;
      steer(p);
    }
    pointers_.push_back({id, part, p});
    if (isButton(part)) events_.push_back({part, id, true});
    return true;
  }

  bool pointerMove(int id, Vec2 p) {
    Pointer* ptr = find(id);
    if (!ptr) return false;
    if (ptr->dragging) {
      drag(ptr->part, (p - ptr->last) / std::max(layout_.scale(), 1e-6f));
      ptr->last = p;
      return true;
    }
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
    if (it->dragging) {
      drops_.push_back({controlName(it->part), layout_.shapeKey(), it->before});
      pointers_.erase(it);
      return true;
    }
    if (it->part == Part::MoveStick) {
      stick_ = Vec2(0.f);
      stickBase_ = g_.moveCentre;
    }
    if (isButton(it->part)) events_.push_back({it->part, id, false});
    pointers_.erase(it);
    return true;
  }

  void releaseAll() {
    for (const Pointer& q : pointers_)
      if (isButton(q.part) && !q.dragging) events_.push_back({q.part, q.id, false});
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

  // Controls dropped in the edit mode since the last call.
  std::vector<ControlDrop> takeDrops() { return std::exchange(drops_, {}); }

  // Button presses and releases since the last call, oldest first.
  std::vector<ButtonEvent> takeButtonEvents() { return std::exchange(events_, {}); }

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
    bool dragging = false;  // edit mode: the finger carries the control
    std::optional<Vec2> before = std::nullopt;
  };
  const Pointer* otherLook(int id) const {
    for (const auto& q : pointers_)
      if (q.id != id && q.part == Part::Look) return &q;
    return nullptr;
  }
  // Moves a control by `delta` reference pixels in the player's arrangement.
  void drag(Part part, Vec2 delta) {
    if (!arrangement_) return;
    const int key = layout_.shapeKey();
    const Vec2 was = arrangement_->offset(controlName(part), key).value_or(Vec2(0.f));
    arrangement_->setOffset(controlName(part), key, was + delta);
    layout(layout_, arrangement_);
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
  UiLayout layout_{1920.f, 1080.f};
  ControlArrangement* arrangement_ = nullptr;
  std::vector<Pointer> pointers_;
  std::vector<ButtonEvent> events_;
  std::vector<ControlDrop> drops_;
  Vec2 stickBase_{0.f};
  Vec2 stick_{0.f};
  Vec2 look_{0.f};
  float pinch_ = 0.f;
  bool fireShown_ = true;
  bool shootShown_ = true;
  bool breathShown_ = true;
};

}  // namespace sniper
