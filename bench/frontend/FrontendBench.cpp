// Frame time of the windowed game against the cheapest frame the window can
// show. The floor is a GLFW window with the game's own GLES 3 context that
// only clears and swaps; the mission runs are mission 1 through the real
// window front end (player standing, looking at the nearest soldier,
// through the scope or not) at each quality level. Each run reports the
// median and 90th percentile frame and the median's ratio to the floor
// (goal: within 4 times at the default quality under Xvfb's llvmpipe).
// Needs a display: run it through bench/frontend_bench.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "content/GameInputBindings.h"
#include "frontend/Frontend.h"
#include "frontend/Gl.h"
#include "frontend/WindowLibraries.h"
#include "level/leveltimer.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "state/Keys.h"

namespace sniper {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmupFrames = 60;
constexpr int kFloorFrames = 1500;
constexpr int kMissionFrames = 600;

double floorMedianMs = 0.0;

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Median and 90th percentile of the frames, and the ratio to the floor once
// the floor has run in this process.
void report(benchmark::State& state, std::vector<double> frames, bool isFloor) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  double median = frames[frames.size() / 2];
  double p90 = frames[std::min(frames.size() - 1, frames.size() * 9 / 10)];
  state.counters["median_ms"] = median;
  state.counters["p90_ms"] = p90;
  if (isFloor) floorMedianMs = median;
  else if (floorMedianMs > 0.0) state.counters["x_floor"] = median / floorMedianMs;
}

// The same window and context hints as the game's window.
void BM_ClearSwapFloor(benchmark::State& state) {
  if (std::string why; !loadWindowLibraries(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (!glfwInit()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  GLFWwindow* window = glfwCreateWindow(kWidth, kHeight, "floor", nullptr, nullptr);
  if (!window) {
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    window = glfwCreateWindow(kWidth, kHeight, "floor", nullptr, nullptr);
  }
  if (!window) {
    glfwTerminate();
    state.SkipWithError("no OpenGL ES 3 window");
    return;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(0);
  auto frame = [&] {
    glfwPollEvents();
    glClearColor(0.07f, 0.09f, 0.12f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
  };
  for (int i = 0; i < kWarmupFrames; ++i) frame();
  std::vector<double> frames;
  frames.reserve(kFloorFrames);
  for (auto _ : state) {
    auto t0 = Clock::now();
    frame();
    frames.push_back(ms(Clock::now() - t0));
  }
  report(state, std::move(frames), true);
  glfwDestroyWindow(window);
  glfwTerminate();
}
BENCHMARK(BM_ClearSwapFloor)->Iterations(kFloorFrames)->Unit(benchmark::kMillisecond);

// Mission 1 as the screenshot test plays it: a fresh player with the first
// rifle, past the intro camera, aimed at the nearest soldier.
std::string missionScenario(bool zoomed) {
  std::ostringstream s;
  s << "set-key levelvalue int 1\nset-key privacyvalue int 1\nset-key coinsvalue int 0\n"
       "set-key charactervalue int 0\nset-key gunvalue int 0\nset-key character1 int 1\n"
       "set-key gun1 int 1\nload gameplay\nseconds 3.5\n";
  if (zoomed) s << "press OnzoomClickdown\nframes 20\nexpect-active Canvas/ZoomImage true\n";
  s << "aim-at-enemy\nframes 2\n";
  return s.str();
}

// Args: quality level (0 Low, 1 Medium, 2 High), zoomed (0 or 1).
void BM_Mission1Frame(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  const bool zoomed = state.range(1) != 0;
  EngineOptions options;
  options.headless = false;
  // A fixed frame time: the window neither paces to the target frame rate
  // nor waits for the display's refresh.
  options.fixedFrameTime = 1.0 / 60.0;
  if (auto def = Settings::dataDir() / "settings.ini"; std::filesystem::exists(def)) options.settingsPath = def;
  Engine engine(options);
  engine.world().loadSceneNow(scenes::mainmenu);
  std::string error;
  FrontendOptions fo;
  fo.bindings = inputBindingSets();
  fo.width = kWidth;
  fo.height = kHeight;
  auto frontend = Frontend::create(engine, fo, &error);
  if (!frontend) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  std::ostringstream out, err;
  if (runScenario(engine, missionScenario(zoomed), out, err) != 0) {
    state.SkipWithError(("the mission set-up failed: " + err.str()).c_str());
    return;
  }
  // The countdown must not end the mission while the frames are timed.
  if (auto* timer = engine.world().findFirst<leveltimer>()) timer->Minutes = 100000;
  engine.service<RenderSettings>().setQualityLevel(quality);
  for (int i = 0; i < kWarmupFrames; ++i) engine.step();
  std::vector<double> frames;
  frames.reserve(kMissionFrames);
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.step();
    frames.push_back(ms(Clock::now() - t0));
  }
  if (engine.world().activeSceneName() != scenes::gameplay) {
    state.SkipWithError("the mission ended during the run");
    return;
  }
  report(state, std::move(frames), false);
}
BENCHMARK(BM_Mission1Frame)
    ->ArgNames({"quality", "zoomed"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Iterations(kMissionFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sniper
