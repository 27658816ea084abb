// The rifle shop's stat bars against the equipped rifle.
#include "menus/ShopStatBars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menus/ShopCarousel.h"
#include "platform/core/Engine.h"
#include "state/SavedState.h"

namespace sniper {

namespace {
// Each frame, the carousel's shown index and the saved equipped index pick two values from each
// row, and these become the bar's fill, the mark's place and the text.
std::string number(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}
}  // namespace

std::string ShopStatBars::figureText(float shown, float equipped, int decimals, const std::string& suffix) {
  std::string text = number(shown, decimals) + suffix;
  const float scale = std::pow(10.f, static_cast<float>(decimals));
  // The difference is rounded to the printed precision first, so one too small to show adds no
  // bracket: with 1 decimal, 3.32 against 3.3 rounds to 0.
  const float delta = std::round((shown - equipped) * scale) / scale;
  if (delta != 0.f) text += " (" + std::string(delta > 0.f ? "+" : "") + number(delta, decimals) + suffix + ")";
  return text;
}

void ShopStatBars::onFrame() {
  const ShopCarousel* s = shop.get();
  if (!s) return;
  const int shown = s->showcarvalue;
  const int equipped = SavedState(engine().store()).gunvalue();
  for (Row& row : rows) {
    const int n = static_cast<int>(row.values.size());
    if (n == 0) continue;
    // An index outside the row uses its nearest end; the empty check above keeps n - 1 from going
    // below 0.
    const float value = row.values[static_cast<std::size_t>(std::clamp(shown, 0, n - 1))];
    const float mine = row.values[static_cast<std::size_t>(std::clamp(equipped, 0, n - 1))];
    const float full = row.full > 0.f ? row.full : 1.f;
    if (Image* bar = row.bar.get()) bar->fillAmount = std::clamp(value / full, 0.f, 1.f);
    if (Image* mark = row.equippedMark.get())
      if (const Image* bar = row.bar.get()) {
        const float t = std::clamp(mine / full, 0.f, 1.f);
        mark->rect.anchor = bar->rect.anchor;
        // The mark is placed from the bar's own offset: t = 0.75 on a bar 200 wide moves it 50 to
        // the right.
        mark->rect.offset = {bar->rect.offset.x + (t - 0.5f) * bar->rect.size.x, bar->rect.offset.y};
      }
    if (Text* t = row.text.get()) t->text = figureText(value, mine, row.decimals, row.suffix);
  }
}

}  // namespace sniper
