// The browser's frame callback, the saved game's trips to IndexedDB, and the
// page's result line. Compiled into the browser build only.
#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstddef>

#include "frontend/Frontend.h"
#include "platform/core/Engine.h"
#include "platform/services/AppServices.h"

namespace sniper {
namespace {

// Asks the page's storage code (web/storage.js) to copy the save folder to
// IndexedDB; a copy asked for while one runs follows it.
EM_JS(void, sniper_persist, (), {
  if (Module.sniperStorage) Module.sniperStorage.persist();
});
EM_JS(int, sniper_persist_busy, (), {
  return Module.sniperStorage && Module.sniperStorage.busy ? 1 : 0;
});
EM_JS(void, sniper_report, (int code), {
  if (Module.sniperReport) Module.sniperReport(code);
});
EM_JS(void, sniper_first_frame, (), {
  if (Module.sniperFirstFrame) Module.sniperFirstFrame();
});
EM_JS(int, sniper_canvas_size, (int which), {
  var size = Module.sniperGetCanvasSize ? Module.sniperGetCanvasSize() : [1280, 720];
  return size[which];
});
EM_JS(void, sniper_quit, (), {
  if (Module.sniperQuit) Module.sniperQuit();
});

// A write is in IndexedDB within this long plus the copy's own time.
constexpr double kPersistEveryMs = 500.0;

struct Session {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Frontend> frontend;
  std::size_t loadsSeen = 0;
  double lastPersist = 0.0;
  bool holdForSave = false;
  bool firstFrameShown = false;
};

Session* session = nullptr;
bool looping = false;

void frame() {
  Session& s = *session;
  // A scene that has just been built shows its first frame only once the
  // save made before it is stored.
  if (s.holdForSave) {
    if (sniper_persist_busy()) return;
    s.holdForSave = false;
  }
  Engine& engine = *s.engine;
  engine.step();
  if (!s.firstFrameShown) {
    s.firstFrameShown = true;
    sniper_first_frame();
  }
  const double now = emscripten_get_now();
  const std::size_t loads = engine.world().loadRequests().size();
  if (loads != s.loadsSeen) {
    s.loadsSeen = loads;
    sniper_persist();
    s.lastPersist = now;
    s.holdForSave = true;
  } else if (now - s.lastPersist >= kPersistEveryMs) {
    sniper_persist();
    s.lastPersist = now;
  }
  if (engine.app().quitRequested()) {
    sniper_persist();
    emscripten_cancel_main_loop();
    looping = false;
    sniper_quit();
  }
}

}  // namespace

// For the browser tests, which press buttons with real mouse and touch
// events: the centre of the shown button bound to `operation`, in canvas
// pixels from the top left, packed as x * 65536 + y; -1 when none is shown.
extern "C" EMSCRIPTEN_KEEPALIVE int sniper_button_centre(const char* operation) {
  if (!session || !session->frontend) return -1;
  auto centre = session->frontend->buttonCentre(operation);
  if (!centre) return -1;
  return static_cast<int>(centre->first) * 65536 + static_cast<int>(centre->second);
}

void BrowserLoop::hold(std::unique_ptr<Engine> engine, std::unique_ptr<Frontend> frontend) {
  // The session outlives main(): the browser calls frame() after it returned.
  session = new Session{std::move(engine), std::move(frontend)};
  session->loadsSeen = session->engine->world().loadRequests().size();
  session->lastPersist = emscripten_get_now();
}

void BrowserLoop::start(std::unique_ptr<Engine> engine, std::unique_ptr<Frontend> frontend) {
  hold(std::move(engine), std::move(frontend));
  looping = true;
  // 0: the browser's own display rate; false: main() returns normally.
  emscripten_set_main_loop(frame, 0, false);
}

bool BrowserLoop::running() { return looping; }

void BrowserLoop::finish(int exitCode) {
  sniper_persist();
  sniper_report(exitCode);
}

void BrowserLoop::canvasSize(int& width, int& height) {
  width = sniper_canvas_size(0);
  height = sniper_canvas_size(1);
}

}  // namespace sniper

#endif  // __EMSCRIPTEN__
