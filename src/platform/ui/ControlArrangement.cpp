// Control size and text steps, per-shape offsets and their text form.
#include "platform/ui/ControlArrangement.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sniper {

// The steps are clamped on the way in, so the scale getters can use them unchecked. Offsets live
// in one map keyed by shape and then control name; merge() and parse() both store through
// setOffset(), which drops values that are not finite and moves the revision only when a value
// differs.
void ControlArrangement::setSizeStep(int step) { sizeStep_ = std::clamp(step, 0, kSizeSteps - 1); }
void ControlArrangement::setTextStep(int step) { textStep_ = std::clamp(step, 0, kTextSteps - 1); }

float ControlArrangement::controlScale() const {
  static constexpr float kScales[kSizeSteps] = {0.8f, 1.f, 1.25f};
  return kScales[sizeStep_];
}

float ControlArrangement::textScale() const { return textStep_ == 0 ? 1.f : 1.25f; }

int ControlArrangement::aspectOf(float width, float height) {
  // Written as negated comparisons so that NaN fails them too; 0 then means "no shape", and
  // parse() refuses that key.
  if (!(width > 0.f) || !(height > 0.f)) return 0;
  // 1024 by 768 gives 1.333 and so 133. The cap at 100 keeps the key at 10000 or below for
  // extremely wide screens.
  return static_cast<int>(std::lround(std::min(width / height, 100.f) * 100.f));
}

std::optional<Vec2> ControlArrangement::offset(std::string_view control, int aspect) const {
  auto it = offsets_.find(Key{aspect, std::string(control)});
  if (it == offsets_.end()) return std::nullopt;
  return it->second;
}

void ControlArrangement::setOffset(std::string_view control, int aspect, Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  Vec2& slot = offsets_[Key{aspect, std::string(control)}];
  if (slot == offset) return;
  slot = offset;
  ++revision_;
}

void ControlArrangement::clearOffset(std::string_view control, int aspect) {
  if (offsets_.erase(Key{aspect, std::string(control)}) > 0) ++revision_;
}

void ControlArrangement::clearOffsets(int aspect) {
  bool any = false;
  for (auto it = offsets_.begin(); it != offsets_.end();) {
    // Exact match on the key: clearing 178 leaves the left-hand places under -178 alone.
    if (it->first.first == aspect) {
      // erase() returns the next entry, so the iterator advances by hand only in the other branch.
      it = offsets_.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  if (any) ++revision_;
}

void ControlArrangement::clearAll() {
  if (offsets_.empty()) return;
  offsets_.clear();
  ++revision_;
}

void ControlArrangement::merge(const ControlArrangement& other) {
  for (const auto& [key, v] : other.offsets_) setOffset(key.second, key.first, v);
}

std::string ControlArrangement::serialize() const {
  std::ostringstream out;
  for (const auto& [key, v] : offsets_) out << key.first << ' ' << key.second << ' ' << v.x << ' ' << v.y << '\n';
  return out.str();
}

int ControlArrangement::parse(std::string_view text) {
  int bad = 0;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    int aspect = 0;
    std::string name;
    float x = 0.f, y = 0.f;
    std::string rest;
    // A fifth field makes the line bad. Good lines are added over the offsets already held, and
    // for a repeated control and shape the last line wins.
    if (!(fields >> aspect >> name >> x >> y) || (fields >> rest) || aspect == 0 || !std::isfinite(x) ||
        !std::isfinite(y)) {
      ++bad;
      continue;
    }
    setOffset(name, aspect, {x, y});
  }
  return bad;
}

}  // namespace sniper
