// The camera rig's late step (frame step 7): dolly carts, then follow
// cameras, then virtual camera aims, then camera brains. Also the roster of
// enabled rig components and the activation stamps of virtual cameras.
// An Engine service and System: engine.service<CameraRig>(); rig components
// join it in their enable hook and leave in their disable hook.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"

namespace sniper {

class CameraBrain;
class DollyCart;
class Engine;
class FollowCamera;
class VirtualCamera;

// Made by the first rig component that comes on; when made it installs the
// camera brain's view as the LiveCameraSelector's chooser.
class CameraRig : public System {
 public:
  explicit CameraRig(Engine& engine);

  // After physics (order 0), so follow cameras see this frame's bodies.
  int order() const override { return 100; }
  void lateFrame() override;

  // Rig components that are enabled and active, in the order they came on.
  std::vector<DollyCart*> carts() const;
  std::vector<FollowCamera*> followCameras() const;
  std::vector<VirtualCamera*> virtualCameras() const;
  std::vector<CameraBrain*> brains() const;

  // A rising number for each activation, so later activations compare greater.
  std::uint64_t stampActivation() { return ++activations_; }

  // Called by the rig components from their enable and disable hooks.
  void enlist(DollyCart& c);
  void enlist(FollowCamera& c);
  void enlist(VirtualCamera& c);
  void enlist(CameraBrain& c);
  void delist(DollyCart& c);
  void delist(FollowCamera& c);
  void delist(VirtualCamera& c);
  void delist(CameraBrain& c);

 private:
  Engine& engine_;
  std::vector<Ref<DollyCart>> carts_;
  std::vector<Ref<FollowCamera>> follows_;
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<CameraBrain>> brains_;
  std::uint64_t activations_ = 0;
};

}  // namespace sniper
