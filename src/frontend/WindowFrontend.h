// The GLFW window behind Frontend: an OpenGL ES 3 context, the frame's
// drawing (3D view through the live camera, scope overlay, canvases, the
// on-screen controls), the mapping of mouse, keyboard and touch onto the
// touch layer, the pointer input and the widgets, the sound output, frame
// pacing to the target frame rate, and screenshots. A System of the engine:
// it polls the window before the input services sample (order -200) and
// draws in the render step. It feeds input and clicks widgets; it decides
// no game logic.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/CanvasView.h"
#include "frontend/Frontend.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SoundOutput.h"
#include "frontend/TouchControls.h"
#include "frontend/UiPainter.h"
#include "platform/core/Handle.h"
#include "platform/core/System.h"

struct GLFWwindow;

namespace sniper {

class Engine;
class TouchInput;

class WindowFrontend final : public Frontend, public System {
 public:
  static std::unique_ptr<Frontend> open(Engine& engine, const FrontendOptions& options,
                                        std::string* error, std::unique_ptr<OpenedWindow> opened);
  ~WindowFrontend() override;

  bool closeRequested() const override;
  bool writeScreenshot(const std::filesystem::path& file) override;
  std::optional<std::pair<float, float>> buttonCentre(std::string_view operation) const override;

  int order() const override { return -200; }

  enum class TouchPhase { Down, Move, Up };
  // A finger, from the browser's touch events (desktop GLFW has none): the
  // first finger on a widget works the UI, every other one the controls.
  void touch(TouchPhase phase, int id, Vec2 p) { onTouch(phase, id, p); }
  void sampleInput() override;
  void render() override;
  void sceneUnloading() override;
  void sceneLoaded() override;

 private:
  explicit WindowFrontend(Engine& engine);
  bool init(const FrontendOptions& options, std::string* error, std::unique_ptr<OpenedWindow> opened);
  // Takes the frame's widgets, control layout and which controls show
  // from the world as it is now.
  void followWorld();
  void drawFrame();
  void drawControls();
  void drawTurnYourPhone();
  // Lays the canvases and the touch controls out for this frame.
  void relayout(const UiLayout& layout);
  // Every control the player arranges, by name, where it is now.
  std::vector<std::pair<std::string, ScreenRect>> arrangedControls() const;
  // Saved places that cover another control are dropped (logged).
  void keepControlsApart(const UiLayout& layout);
  // A control dropped onto another goes back to where it was.
  void takeBackBadDrops(const UiLayout& layout);
  // A scene with a scope image of its own shows it itself; the window adds
  // one only for a first-person view without one.
  bool ownScope() const;
  void updatePortrait(bool portrait);
  // The frame's reachable buttons and scope frames, for screenshot checks.
  void writeLayoutReport(const std::filesystem::path& file) const;
  void feedTouchInput();
  void feedAxis(TouchInput& in, const std::string& name, float value);
  void feedButton(TouchInput& in, const std::string& name, bool down);
  void updateCapture();
  void setCaptured(bool on);
  void releaseEverything();
  // Held now, or pressed at any moment since the last poll: a key tapped
  // quicker than a frame still reaches the touch layer for one frame.
  bool key(int code) const { return keys_.count(code) > 0 || keysTapped_.count(code) > 0; }
  // The touch-layer name of an on-screen fire button (from the bindings).
  const char* touchName(TouchControls::Part part) const;
  // The on-screen buttons' presses and releases, each with its finger, in
  // the order they happened.
  void forwardControlEvents();
  // A scene button bound to one of `operations` (clicked), else the first
  // operation pressed by name.
  void pressControl(const std::vector<std::string>& operations);
  // The scene has an active script that reads the on-screen controls.
  bool sceneReadsTouchControls() const;
  // The first binding set whose controls reader the new scene has; when
  // the set changes, every name the old one fed is let go.
  void chooseBindings();
  void escape();
  // Banners hide while a cinematic plays.
  bool bannersShown() const;
  // A key or click during a cinematic: its overlay's button, if it shows one.
  bool pressFilmOverlay();
  Vec2 toScreen(double x, double y) const;

  void onKey(int key, int action);
  void onCharacter(unsigned codepoint);
  void onMouseButton(int button, int action);
  void onCursor(double x, double y);
  void onScroll(double dy);
  void onTouch(TouchPhase phase, int id, Vec2 p);

  Engine& engine_;
  GLFWwindow* window_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiPainter> painter_;
  CanvasView canvas_;
  TouchControls controls_;
  std::unique_ptr<SoundOutput> sound_;
  int width_ = 1, height_ = 1;  // framebuffer pixels
  bool controlsShown_ = false;
  bool portrait_ = false;  // taller than wide: the turn-your-phone screen
  int checkArrangementIn_ = 2;  // frames until a new scene's saved places are checked
  // What the saved places were last checked against.
  struct ArrangementCheck {
    std::uint64_t revision = ~std::uint64_t{0};
    int sizeStep = -1;
    bool leftHanded = false;
    int width = 0, height = 0;
    bool operator==(const ArrangementCheck&) const = default;
  };
  ArrangementCheck checkedArrangement_;
  UiLayout layout_{1920.f, 1080.f};  // this frame's
  bool sceneHasScopeImage_ = false;
  std::vector<InputBindings> bindingSets_;
  InputBindings bindings_;  // the set of the scene now shown
  // The stand-ins of the bindings' two fire buttons (the big FIRE button,
  // then the one above it): the button shows while its object is active.
  ObjRef fireStandIn_, shootStandIn_;
  bool captured_ = false;
  bool captureWanted_ = false;  // desktop mouse look, asked for by a click
  // Finger ids on the touch layer: the mouse is pointer 0 of the controls
  // (and holds the captured mouse's fire), fingers of a touch screen 1 and
  // up, the keyboard one source of its own.
  static constexpr int kMouseFinger = 0;
  static constexpr int kKeyboardFinger = -2;
  enum class MouseOwner { None, Canvas, Controls };
  MouseOwner mouseOwner_ = MouseOwner::None;
  int uiTouch_ = -1;  // the finger working a widget, if any
  Vec2 cursor_{0.f};
  bool haveCursor_ = false;
  Vec2 mouseMotion_{0.f};  // captured look motion this frame, pixels
  float scroll_ = 0.f;
  std::set<int> keys_;
  std::set<int> keysTapped_;
  std::map<std::string, float> fedAxes_;
  std::map<std::string, bool> fedButtons_;
  std::chrono::steady_clock::time_point nextFrame_{};
  bool pacing_ = false;
  int swapInterval_ = -1;
};

}  // namespace sniper
