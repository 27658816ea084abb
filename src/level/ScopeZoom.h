// ScopeZoom: the scope's variable magnification as the player sets it in a
// mission. It brings back the magnification last chosen with the equipped
// rifle (a saved value outside the rifle's range is clamped into it, with
// an error line), shows the zoom slider beside the scope while zoomed,
// keeps the slider and the magnification in step both ways (the slider,
// the wheel and the pinch all change the same value), and saves the
// choice once it has settled. Sits on the mission's controls; finds the
// player when the scene starts.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class FpsPlayer;
class Slider;

class ScopeZoom : public ScriptOf<ScopeZoom> {
 public:
  static constexpr std::string_view kClass = "ScopeZoom";
  static void describe(Operations<ScopeZoom>& ops) { ops("OnZoomSlider", &ScopeZoom::OnZoomSlider); }

  // The zoom slider (0: the scope's widest step, 1: its narrowest).
  Ref<Slider> zoomslider;
  // Real seconds a new magnification must hold before it is saved.
  double saveAfter = 0.5;

  // The slider moved: magnification from its value.
  void OnZoomSlider();

  // Slider position of a magnification in the player's range, and back.
  float sliderValueOf(float magnification) const;
  float magnificationAt(float sliderValue) const;

  void onStart() override;
  void onFrame() override;

 private:
  void restoreSaved(FpsPlayer& player);
  Ref<FpsPlayer> player_;
  int rifle_ = 0;
  bool restored_ = false;
  float saved_ = 0.f;
  float last_ = 0.f;
  double changedAt_ = 0.0;
};

}  // namespace sniper
