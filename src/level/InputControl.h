// InputControl: the input hub of the first-person player. Every frame it
// turns the touch-control layer's sticks and buttons into the public input
// fields that the shooter framework's player rig reads; the first fire
// alerts every enemy; the zoom and crouch buttons give one-frame pulses.
// Sits on the player rig's root, beside the framework's player component.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/PlayerInputFields.h"

namespace sniper {

class FpsPlayer;
class GamePlay;
class TouchInput;

class InputControl : public ScriptOf<InputControl>, public PlayerInputFields {
 public:
  static constexpr std::string_view kClass = "InputControl";
  static void describe(Operations<InputControl>& ops) {
    ops("OnzoomClickdown", &InputControl::OnzoomClickdown);
    ops("OncrouchClickdown", &InputControl::OncrouchClickdown);
    ops("zoomholdfalse", &InputControl::zoomholdfalse);
    ops("crouchholdfalse", &InputControl::crouchholdfalse);
    ops("zoomfalse", &InputControl::zoomfalse);
    ops("crouch", &InputControl::crouch);
    ops("makecrouchfalse", &InputControl::makecrouchfalse);
  }

  // Field of view at or below which the player counts as zoomed in.
  static constexpr float kZoomedFieldOfView = 50.f;

  ObjRef zoomimage;  // scope overlay, shown while zoomed in
  Ref<Camera> cam;   // the player's view camera

  // The input fields themselves are those of PlayerInputFields.

  void OnzoomClickdown();
  void OncrouchClickdown();
  void zoomholdfalse() { zoomHold = zoomPress = false; }
  void crouchholdfalse() { crouchHold = false; }
  void zoomfalse() {
    firezoom = false;
    zoomHold = false;
  }
  void crouch() { crouchHold = true; }
  void makecrouchfalse() { crouchHold = false; }
  // The look response curve, for other scripts.
  float AccelerateInput(float input) const;

  Vec2 moveStick() const { return moveInput; }
  Vec2 lookStick() const { return lookInput; }
  bool enemiesAlerted() const { return behaviourbool; }

  void onStart() override;
  void onFrame() override;

 private:
  void zoomPulse(bool fromCrouch);
  void crouchPulse(bool fromZoom);
  void readPad(const TouchInput& touch);
  void readButtons(const TouchInput& touch);
  bool playerCrouched() const;
  bool playerReady() const;

  bool behaviourbool = false;
  Ref<GamePlay> enemyfireenabler;
  Ref<FpsPlayer> PlayerControllerComponent;
  Vec2 moveInput{0.f};
  Vec2 lookInput{0.f};
  bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;
};

}  // namespace sniper
