// The windowed front end: a GLFW window with an OpenGL ES 3 context that
// draws the world through its live camera, lays out and draws the UI, shows
// the on-screen touch controls, maps keyboard and mouse onto the touch and
// pointer inputs, and plays the audio device's sounds through OpenAL.
// It is a System of the engine: it polls the window before input is sampled
// and draws in the render step; it never changes game state except by
// feeding input and clicking widgets. The only code that touches GL, the
// window system or the sound device.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputBindings.h"

namespace sniper {

class Engine;

struct FrontendOptions {
  int width = 1280;
  int height = 720;
  bool visible = true;
  bool fullscreen = false;  // the primary monitor at its own resolution
  std::string title = "Sniper Mission";
  // What keys, mouse and on-screen controls mean in the game: one set per
  // kind of scene, the first set whose controls reader a scene has applies
  // (the first set when none does).
  std::vector<InputBindings> bindings;
};

// A window opened before the engine exists (see Frontend::openWindow).
class OpenedWindow {
 public:
  virtual ~OpenedWindow() = default;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Opens the window alone (the display, the GL context) and starts making
  // the font and the sounds and opening the sound device, so the engine can
  // be built on another thread meanwhile; nullptr and an error text when no
  // display or GL context is available. Call it on the main thread.
  static std::unique_ptr<OpenedWindow> openWindow(const FrontendOptions& options, std::string* error);
  // Joins the engine's frame loop in the window `opened` (opening one now
  // when null); nullptr and an error text when no display or GL context is
  // available.
  static std::unique_ptr<Frontend> create(Engine& engine, const FrontendOptions& options,
                                          std::string* error, std::unique_ptr<OpenedWindow> opened = nullptr);
  // The player closed the window.
  virtual bool closeRequested() const = 0;
  // Writes the last drawn frame as a PNG, and beside it (same name plus
  // ".ui") the frame's on-screen layout: one line per reachable button and
  // per scope frame, for checks of the picture.
  virtual bool writeScreenshot(const std::filesystem::path& file) = 0;
  // Where the shown button bound to `operation` was last drawn, in window
  // pixels from the top left (the browser tests press it with real events).
  virtual std::optional<std::pair<float, float>> buttonCentre(std::string_view operation) const = 0;
};

}  // namespace sniper
