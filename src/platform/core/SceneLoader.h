// The loading-screen loader: a component of a scene. Asked to load a scene
// it shows its loading screen, fills the progress bar over a short span of
// real time (so it works while the game is paused), then loads the scene
// directly. When the current scene holds no active loader, a request loads
// nothing: the game relies on that.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class Slider;

class SceneLoader : public ScriptOf<SceneLoader> {
 public:
  static constexpr std::string_view kClass = "SceneLoader";

  ObjRef loadingScreen;     // shown while loading
  Ref<Slider> progressBar;  // optional; 0..1
  double showSeconds = 0.3; // real seconds the screen shows at least

  // Asks the first active loader of the scene to load `scene`. Returns false
  // when the scene has no loader (nothing happens).
  static bool request(World& world, std::string_view scene);

  void load(std::string_view scene);
  bool busy() const { return !target_.empty(); }
  float progress() const { return progress_; }
  const std::string& target() const { return target_; }

  void onFrame() override;

 private:
  std::string target_;
  double startedAt_ = 0.0;
  float progress_ = 0.f;
};

}  // namespace sniper
