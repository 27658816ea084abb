// The camera brain: makes a real camera show the live virtual camera.
// Owned by its object; joins the CameraRig while enabled and active.
// Its liveView is the LiveCameraSelector's chooser (the rig installs it).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/render/LiveCamera.h"
#include "platform/core/Math.h"

namespace sniper {

class VirtualCamera;
class World;

// The live virtual camera is the one with the highest priority among the
// enabled, active ones; among equals the one activated last. Each late step
// the brain moves its object to that camera's placement and aim and copies
// the lens onto its own Camera, if it has one. While a brain is active and
// a virtual camera is live the window shows that view, otherwise the
// highest-priority active Camera.
class CameraBrain : public Component {
 public:
  // The virtual camera this brain shows now, or none.
  VirtualCamera* liveCamera() const;
  // Takes on the live camera's view (the rig's late step).
  void apply();
  std::uint64_t activation() const { return activation_; }

  // The brain that came on last among the enabled, active ones, or none.
  static CameraBrain* activeBrain(World& world);
  // The view of the active brain's live virtual camera, read fresh from the
  // scene (it never changes the world); nothing when no brain is active or
  // no virtual camera is live. Clip planes come from the brain's own Camera.
  static std::optional<CameraView> liveView(World& world);

  void onEnable() override;
  void onDisable() override;

 private:
  std::uint64_t activation_ = 0;
};

}  // namespace sniper
