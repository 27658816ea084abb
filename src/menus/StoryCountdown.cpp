// The story's countdown text and bar.
#include "menus/StoryCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"

namespace sniper {

// The start time is taken once and each frame works out the elapsed time from it, which feeds both
// text and bar.
std::string StoryCountdown::promptText(double secondsLeft) {
  // Taking off 1e-9 stops rounding noise from adding a second: 9.0000000001 shows 9, and so does
  // 8.2.
  const int left = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0) - 1e-9));
  return "CONTINUING IN " + std::to_string(left);
}

void StoryCountdown::onStart() {
  startedAt_ = world().clock().time;
  onFrame();
}

void StoryCountdown::onFrame() {
  const double elapsed = world().clock().time - startedAt_;
  if (Text* t = prompt.get()) t->text = promptText(seconds - elapsed);
  if (Image* b = bar.get()) b->fillAmount = static_cast<float>(std::clamp(elapsed / std::max(seconds, 1e-6), 0.0, 1.0));
}

}  // namespace sniper
