// The game in a browser tab. The browser owns the frame loop there: it calls
// us once per display frame, and a C++ loop that never returns would freeze
// the tab. BrowserLoop hands engine.step() to that callback and keeps the
// saved game in the tab's persistent storage: the store's file lives in an
// IndexedDB-backed folder that is copied out at most half a second after a
// write, and at every scene change, where the new scene's first frame waits
// until the copy is stored. Only the app layer knows about any of this.
// Also how the page learns that a run has ended.
#pragma once

#include <memory>
#include <string>

namespace sniper {

class Engine;
class Frontend;

class BrowserLoop {
 public:
  // Takes the engine and the window for the rest of the tab's life and
  // returns at once; the browser calls the frames from then on.
  static void start(std::unique_ptr<Engine> engine, std::unique_ptr<Frontend> frontend);
  // Keeps them without stepping, so the canvas goes on showing the last
  // frame (a finished scenario).
  static void hold(std::unique_ptr<Engine> engine, std::unique_ptr<Frontend> frontend);
  // The browser is calling the frames.
  static bool running();

  // A run has ended: stores the save, then tells the page the exit code
  // (the page shows the last error line with it, such as a scenario's
  // "line N: expected …").
  static void finish(int exitCode);

  // The size the page shows its canvas at, in device pixels.
  static void canvasSize(int& width, int& height);
};

}  // namespace sniper
