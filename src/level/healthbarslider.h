// healthbarslider and barslider: draining offer bars, 0.005 per frame
// whatever the time scale. When the bar is empty the health offer closes its
// panel and resumes the game; the other leads to the fail scene.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

// The fill amount at or below which a bar counts as run out: the float just
// above 0.005, so a bar that lands on 0.005 itself acts a frame later.
inline constexpr float kBarEmpty = 0.005000812f;

class healthbarslider : public ScriptOf<healthbarslider> {
 public:
  static constexpr std::string_view kClass = "healthbarslider";
  static void describe(Operations<healthbarslider>& ops) {
    ops("OnCrossclick", &healthbarslider::OnCrossclick);
  }
  Ref<Image> barimg;
  void OnCrossclick();
  void onFrame() override;
};

class barslider : public ScriptOf<barslider> {
 public:
  static constexpr std::string_view kClass = "barslider";
  static void describe(Operations<barslider>& ops) { ops("OnCrossclick", &barslider::OnCrossclick); }
  Ref<Image> barimg;
  void OnCrossclick();
  void onFrame() override;
};

}  // namespace sniper
