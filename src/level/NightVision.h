// NightVision: the scope's night-vision mode in the night missions. Its
// toggle (a button beside the scope, and a key on desktop) switches it on
// and off; while it is on and the player looks through the scope, the view
// is drawn as amplified green light in which living soldiers glow. Outside
// the night missions the toggle stays hidden and does nothing. The mode is
// the render settings' switch, which outlives the scene: it is put back
// off when the mission ends. Sits on the mission's controls.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class FpsPlayer;

class NightVision : public ScriptOf<NightVision> {
 public:
  static constexpr std::string_view kClass = "NightVision";
  static void describe(Operations<NightVision>& ops) {
    ops("OnNightVisionClick", &NightVision::OnNightVisionClick);
  }
  // The environment set of the night missions.
  static constexpr int kNightEnvironment = 3;

  ObjRef nightvisionbutton;  // shown in night missions while zoomed
  bool on = false;

  void OnNightVisionClick();
  bool nightMission() const { return night_; }
  // Night vision is drawn now.
  bool active() const;

  void onStart() override;
  void onFrame() override;
  void onDisable() override;

 private:
  Ref<FpsPlayer> player_;
  bool night_ = false;
};

}  // namespace sniper
