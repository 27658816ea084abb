// Which view the screen shows: the live camera. By default the active,
// enabled Camera with the highest priority (ties: the one tagged main, then
// the first made). Camera rigs that blend or drive views (a camera brain, a
// follow camera) install a chooser that answers first; when it answers
// nothing the default rule applies. An Engine service:
// engine.service<LiveCameraSelector>(). Reading it never changes the world.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/Math.h"

namespace sniper {

class Camera;
class Engine;
class World;

// A view in world space, as the window draws it.
struct CameraView {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.f;
  float nearClip = 0.1f;
  float farClip = 2000.f;
  const Camera* camera = nullptr;  // the component behind the view, if any
};

class LiveCameraSelector {
 public:
  using Chooser = std::function<std::optional<CameraView>(World&)>;

  explicit LiveCameraSelector(Engine& engine) : engine_(engine) {}

  // Installs the rig's chooser (replacing an earlier one); an empty function
  // removes it.
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  bool hasChooser() const { return static_cast<bool>(chooser_); }

  // The view to draw now; nothing when the scene has no usable camera.
  std::optional<CameraView> liveView();

  // The default rule on its own.
  static Camera* highestPriorityCamera(World& world);
  static CameraView viewOf(const Camera& camera);

 private:
  Engine& engine_;
  Chooser chooser_;
};

}  // namespace sniper
