// Engine start-up, teardown and frame stepping.
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/services/AssetManifest.h"

namespace sniper {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      app_(log_, options_.headless),
      random_(options_.seed) {
  if (!options_.settingsPath.empty()) settings_.loadFile(options_.settingsPath, log_);
  store_ = options_.savePath.empty() ? Store::openInMemory(log_) : Store::open(options_.savePath, log_);
  world_ = std::make_unique<World>(*this);
  // Every scene load checks its asset names, so the manifest is there from the start.
  service<AssetManifest>();
}

Engine::~Engine() {
  // Objects go first: their hooks may still reach services.
  world_.reset();
  while (!services_.empty()) services_.pop_back();
}

void Engine::step() {
  double dt;
  auto now = std::chrono::steady_clock::now();
  if (options_.fixedFrameTime) {
    dt = *options_.fixedFrameTime;
  } else {
    dt = firstFrame_ ? 1.0 / 60.0 : std::chrono::duration<double>(now - lastFrame_).count();
    dt = std::clamp(dt, 0.0, 0.25);
  }
  firstFrame_ = false;
  lastFrame_ = now;
  world_->frame(dt);
}

void Engine::frames(int n) {
  for (int i = 0; i < n; ++i) step();
}

void Engine::seconds(double s) {
  double frameTime = options_.fixedFrameTime.value_or(1.0 / 60.0);
  long n = static_cast<long>(s / frameTime + 0.5);
  for (long i = 0; i < n; ++i) step();
}

}  // namespace sniper
