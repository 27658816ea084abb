// Platform systems that take part in the frame loop (physics, input,
// camera rig, audio output, ...). Created once per Engine through
// Engine::service<T>() and called in the frame order, sorted by `order()`.
#pragma once

namespace sniper {

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  // Frame step 2, once per fixed physics step, after the scripts' hooks.
  virtual void physicsStep(double /*dt*/) {}
  // Frame step 3.
  virtual void sampleInput() {}
  // Frame step 7 (dolly carts, follow cameras, camera brain).
  virtual void lateFrame() {}
  // Frame step 8, windowed only.
  virtual void render() {}
  // Before the objects of a scene are torn down by a load.
  virtual void sceneUnloading() {}
  // After a new scene has been built.
  virtual void sceneLoaded() {}
};

}  // namespace sniper
