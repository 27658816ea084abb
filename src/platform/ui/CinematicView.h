// Whether a cinematic (a kill camera's film) has the screen. While one
// plays the window draws the scene's view and nothing of the game's chrome:
// no HUD, no on-screen controls, no ad banners. Only the widgets under the
// cinematic's own overlay (a SKIP prompt) are drawn and take presses, and a
// key or click the window does not otherwise route presses the overlay's
// button. Scripts start and end the cinematic; a scene load ends it.
// An Engine service (engine.service<CinematicView>()); it owns no objects,
// the overlay is a weak handle into the scene.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/System.h"

namespace sniper {

class Engine;
class GameObject;

class CinematicView : public System {
 public:
  explicit CinematicView(Engine&) {}

  // Starts (or moves to a new overlay) a cinematic; `overlay` may be none.
  void begin(ObjRef overlay = {});
  void end();
  bool playing() const { return playing_; }
  // The overlay object while a cinematic plays and the overlay lives.
  GameObject* overlay() const { return playing_ ? overlay_.get() : nullptr; }
  // Times begin() started a cinematic that was not playing, for tests.
  int started() const { return started_; }

  void sceneUnloading() override { end(); }

 private:
  bool playing_ = false;
  ObjRef overlay_;
  int started_ = 0;
};

}  // namespace sniper
