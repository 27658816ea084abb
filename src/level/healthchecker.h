// healthchecker: shows the player's health as a percentage and turns low
// health into offers. Below 30 it freezes the game once and offers the power
// (12 s of calmed enemies); below 8 it freezes the game every frame, drains
// the health-video offer bar and, once it is empty, shows the mission-failed
// panel. Sits on the same object as the level controller.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class FpsPlayer;
class HealthDisplay;

class healthchecker : public ScriptOf<healthchecker> {
 public:
  static constexpr std::string_view kClass = "healthchecker";
  static void describe(Operations<healthchecker>& ops) {
    ops("Onhealthdisablerclick", &healthchecker::Onhealthdisablerclick);
    ops("OnSkipclick", &healthchecker::OnSkipclick);
    ops("Onwatch", &healthchecker::Onwatch);
  }

  ObjRef healthtimertext;
  ObjRef enimiesaichanger;
  ObjRef healthui;
  bool enablehealthdisabler = false;
  Ref<FpsPlayer> playerhealth;
  Ref<HealthDisplay> health;
  Ref<Text> health1;
  // Shared by every instance, as the game has always had it; written each
  // frame before it is read.
  static inline float healthvalue = 0.f;
  ObjRef levelfail;
  ObjRef watchvideo;
  Ref<Image> barimg;
  ObjRef novideoavailable;

  void Onhealthdisablerclick();
  void OnSkipclick();
  void Onwatch();

  void onFrame() override;
};

}  // namespace sniper
