// sniper: the game. Parses the command line, then runs the `save`
// subcommand, a scenario (headless or in the window, optionally writing a
// screenshot), the autoplay bot, or the game itself: windowed when a
// display exists, otherwise the autoplay of the campaign, headless.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/SaveCommand.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioRunner.h"
#include "content/GameInputBindings.h"
#include "content/SceneCatalog.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"

#ifdef SNIPER_HAS_WINDOW
#include "frontend/Frontend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#endif

namespace {

using namespace sniper;

// Settles the run mode from the command line and the display, then drives a single Engine in it.
// Help and the save subcommand finish before an engine exists; the other modes build one from
// engineOptions(), load the first scene and hand over to the scenario runner, the autoplay or the
// window's frame loop. A window that cannot be opened falls back to playHeadless() on the same
// engine. main itself returns 2 for a command line it turns down.
constexpr const char* kFirstScene = "mainmenu";

std::filesystem::path savePathFor(const CommandLine& cl) {
  return cl.savePath ? std::filesystem::path(*cl.savePath) : Store::defaultPath();
}

// Deletes the database with the side files SQLite may leave next to it; an old -wal or -journal
// must not be applied to a new database. Files that do not exist, and failed removals, pass
// silently through ec.
void removeSave(const std::filesystem::path& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(path.string() + suffix, ec);
}

EngineOptions engineOptions(const CommandLine& cl, bool headless) {
  EngineOptions o;
  o.seed = cl.seed;
  o.headless = headless;
  o.savePath = savePathFor(cl);
  if (cl.settingsPath)
    o.settingsPath = *cl.settingsPath;
  else if (auto def = Settings::dataDir() / "settings.ini"; std::filesystem::exists(def))
    o.settingsPath = def;
  // A scenario steps at the fixed frame time in the window too, so its result
  // never depends on the machine's speed.
  if (cl.frameTime)
    o.fixedFrameTime = *cl.frameTime;
  else if (headless || cl.scenario)
    o.fixedFrameTime = 1.0 / 60.0;
  else
    o.fixedFrameTime.reset();
  return o;
}

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

int autoplay(Engine& engine, const CommandLine& cl) {
  AutoplayOptions o;
  o.firstMission = cl.firstMission;
  o.lastMission = cl.lastMission;
  // The fallback matters when the engine was built for a window that then failed to open.
  o.frameTime = engine.options().fixedFrameTime.value_or(1.0 / 60.0);
  // SNIPER_AUTOPLAY_TRACE=1 prints what the bot does in each mission.
  if (const char* t = std::getenv("SNIPER_AUTOPLAY_TRACE"); t && *t && *t != '0') o.trace = &std::cout;
  return runAutoplay(engine, o, std::cout, std::cerr);
}

int playHeadless(Engine& engine, const CommandLine& cl) {
  if (cl.scenario) return runScenarioFile(engine, *cl.scenario, std::cout, std::cerr);
  // No window: the bot plays the campaign through the real scenes.
  return autoplay(engine, cl);
}

#ifdef SNIPER_HAS_WINDOW
int playWindowed(const CommandLine& cl, const std::function<std::unique_ptr<Engine>()>& build) {
  FrontendOptions fo;
  fo.bindings = inputBindingSets();
  fo.width = cl.windowWidth;
  fo.height = cl.windowHeight;
  fo.fullscreen = cl.fullscreen;
  std::string error;
  std::unique_ptr<Engine> owned;
  std::unique_ptr<Frontend> frontend;
#ifdef __EMSCRIPTEN__
  // The window is the page's canvas, at the size the page shows it.
  BrowserLoop::canvasSize(fo.width, fo.height);
  owned = build();
  frontend = Frontend::create(*owned, fo, &error);
#else
  // Opening the window takes longest (the display, the GL driver), and GLFW
  // keeps to the main thread: a worker builds the engine and its first scene
  // meanwhile. The window joins the engine once both are there.
  std::exception_ptr failed;
  std::thread builder([&] {
    try {
      owned = build();
    } catch (...) {
      failed = std::current_exception();
    }
  });
  std::unique_ptr<OpenedWindow> opened = Frontend::openWindow(fo, &error);
  builder.join();
  if (failed) std::rethrow_exception(failed);
  if (opened) frontend = Frontend::create(*owned, fo, &error, std::move(opened));
#endif
  Engine& engine = *owned;
  if (!frontend) {
#ifdef __EMSCRIPTEN__
    std::cerr << "sniper: this browser cannot draw the game (" << error << ")\n";
    return 3;
#endif
    std::cerr << "sniper: no window (" << error << "); running headless\n";
    return playHeadless(engine, cl);
  }
  if (cl.scenario) {
    int rc = runScenarioFile(engine, *cl.scenario, std::cout, std::cerr);
#ifdef __EMSCRIPTEN__
    // The page keeps showing the scenario's last frame.
    BrowserLoop::hold(std::move(owned), std::move(frontend));
    return rc;
#endif
    if (cl.screenshot && !frontend->writeScreenshot(*cl.screenshot)) {
      std::cerr << "sniper: cannot write screenshot " << *cl.screenshot << "\n";
      return rc == 0 ? 1 : rc;
    }
    return rc;
  }
#ifdef __EMSCRIPTEN__
  BrowserLoop::start(std::move(owned), std::move(frontend));
  return 0;
#endif
  while (!frontend->closeRequested() && !engine.app().quitRequested()) engine.step();
  return 0;
}
#endif

int run(int argc, char** argv) {
  registerScenes();
  registerScenarioCommands();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = parseCommandLine(args, error);
  if (!parsed) {
    std::cerr << "sniper: " << error << "\n" << usageText();
    return 2;
  }
  const CommandLine& cl = *parsed;
  if (cl.help) {
    std::cout << usageText();
    return 0;
  }
  if (auto bad = commandLinePathError(cl)) {
    std::cerr << "sniper: " << *bad << "\n";
    return 2;
  }
  if (cl.saveCommand) return runSaveCommand(cl.saveArgs, savePathFor(cl), std::cout, std::cerr);
  if (cl.freshSave) removeSave(savePathFor(cl));
  if (cl.autoplay) {
    if (cl.scenario || cl.screenshot) {
      std::cerr << "sniper: --autoplay plays the campaign; it does not take --scenario or --screenshot\n";
      return 2;
    }
    // The bot plays headless, at a fixed frame time, whatever the display.
    Engine engine(engineOptions(cl, true));
    engine.log().setEcho(cl.verbose);
    engine.world().loadSceneNow(kFirstScene);
    return autoplay(engine, cl);
  }

  bool wantWindow = !cl.headless && displayAvailable();
#ifndef SNIPER_HAS_WINDOW
  if (wantWindow && !cl.headless)
    std::cerr << "sniper: built without the window; running headless\n";
  wantWindow = false;
#endif
  if (cl.screenshot && !wantWindow) {
    std::cerr << "sniper: --screenshot needs a display (try xvfb-run)\n";
    return 2;
  }

  // The engine and its first scene; on the heap: in the browser the engine
  // outlives this function.
  auto build = [&cl, wantWindow] {
    auto engine = std::make_unique<Engine>(engineOptions(cl, !wantWindow));
    engine->log().setEcho(cl.verbose);
    engine->world().loadSceneNow(kFirstScene);
    return engine;
  };
#ifdef SNIPER_HAS_WINDOW
  if (wantWindow) return playWindowed(cl, build);
#endif
  auto engine = build();
  return playHeadless(*engine, cl);
}

}  // namespace

int main(int argc, char** argv) {
  const int rc = run(argc, argv);
#ifdef __EMSCRIPTEN__
  // A run that ended (a scenario, the autoplay, an error) tells the page how,
  // once its save is stored; the game itself goes on in the browser's loop.
  if (!BrowserLoop::running()) BrowserLoop::finish(rc);
#endif
  return rc;
}
