// How the player arranged the on-screen controls and the text: the
// left-handed mirror, the control size, the positions the player dragged
// controls to (kept per screen shape, since a spot on a 4:3 tablet is not
// the same spot on a 21:9 phone), larger text, the high-contrast reticle,
// and the edit mode in which controls are dragged instead of used. The
// game's settings script fills it from the saved state and saves what the
// player changes; the UI layout and the window's touch controls read it.
// Holds no game names: controls are named by whoever draws them.
// An Engine service: engine.service<ControlArrangement>().
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace sniper {

class Engine;

// A control the player let go of in the edit mode: its name, the screen
// shape key it was moved for, and its offset before the drag (nothing: it
// sat where the layout puts it), so a drop onto another control can be
// taken back.
struct ControlDrop {
  std::string control;
  int shape = 0;
  std::optional<Vec2> before;
};

class ControlArrangement {
 public:
  static constexpr int kSizeSteps = 3;  // small, normal, large
  static constexpr int kTextSteps = 2;  // normal, large

  explicit ControlArrangement(Engine&) {}
  ControlArrangement() = default;

  bool leftHanded = false;
  bool highContrastReticle = false;
  // Controls follow the player's finger instead of acting.
  bool editing = false;

  int sizeStep() const { return sizeStep_; }
  void setSizeStep(int step);  // clamped to 0 .. kSizeSteps - 1
  int textStep() const { return textStep_; }
  void setTextStep(int step);  // clamped to 0 .. kTextSteps - 1
  // Factors on the controls' and the texts' reference sizes.
  float controlScale() const;
  float textScale() const;

  // The screen shape a position belongs to: width / height in hundredths
  // (178 for 16:9, 217 for 19.5:9). Places for the left hand are kept
  // under the negative shape (UiLayout::shapeKey).
  static int aspectOf(float width, float height);

  // A control moved by the player: its offset from where the layout puts
  // it, in reference pixels, for one screen shape.
  std::optional<Vec2> offset(std::string_view control, int aspect) const;
  void setOffset(std::string_view control, int aspect, Vec2 offset);
  void clearOffset(std::string_view control, int aspect);
  void clearOffsets(int aspect);
  void clearAll();
  // Takes every offset of `other` (the same control and shape replaced).
  void merge(const ControlArrangement& other);
  // Every offset as "aspect name x y" lines; parse() reads them back and
  // skips (and counts) lines that are malformed or not finite.
  std::string serialize() const;
  int parse(std::string_view text);

  // Grows with every change of an offset, so a saver can tell what moved.
  std::uint64_t revision() const { return revision_; }

 private:
  using Key = std::pair<int, std::string>;
  std::map<Key, Vec2> offsets_;
  int sizeStep_ = 1;
  int textStep_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace sniper
