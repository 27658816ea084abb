// ShopStatBars: the rifle shop's comparison. For the rifle on show, each
// figure (damage, magnification, magazine, stability) fills its bar, a mark
// on the bar shows the equipped rifle's figure, and the text gives the
// figure with its difference from the equipped one. Follows the carousel
// every frame; changes nothing but its own widgets.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class ShopCarousel;

class ShopStatBars : public ScriptOf<ShopStatBars> {
 public:
  static constexpr std::string_view kClass = "ShopStatBars";

  struct Row {
    std::vector<float> values;  // one per shop item
    float full = 1.f;           // the value that fills the bar
    int decimals = 0;
    std::string suffix;         // after the number ("x")
    Ref<Image> bar;             // a filled image
    Ref<Image> equippedMark;    // a thin image moved along the bar
    Ref<Text> text;
  };

  // Author-set.
  Ref<ShopCarousel> shop;
  std::vector<Row> rows;

  // "140 (+40)", "3.3x (-0.4x)", "8" when equal.
  static std::string figureText(float shown, float equipped, int decimals, const std::string& suffix);

  void onFrame() override;
};

}  // namespace sniper
