// The engine context: the one object through which scripts reach every
// platform service (log, settings, saved-state store, world and clocks,
// application services, random numbers, and the services later systems add
// through service<T>()). A test builds a fresh one; nothing is global.
// Destruction order: the world (and every object's hooks) first, then the
// services, then the store and the log.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/services/AppServices.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/Store.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace sniper {

struct EngineOptions {
  std::uint64_t seed = 1;
  // Fixed real frame time; when unset each frame measures the wall clock.
  std::optional<double> fixedFrameTime = 1.0 / 60.0;
  bool headless = true;
  // Saved-state file; empty means an in-memory store (tests).
  std::filesystem::path savePath;
  // Settings file; empty means the built-in settings.
  std::filesystem::path settingsPath;
  // Asset manifest; empty means data/assets.json.
  std::filesystem::path assetsPath;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions& options() const { return options_; }
  bool headless() const { return options_.headless; }
  Log& log() { return log_; }
  Settings& settings() { return settings_; }
  Store& store() { return *store_; }
  World& world() { return *world_; }
  Clock& clock() { return world_->clock(); }
  AppServices& app() { return app_; }
  Random& random() { return random_; }

  // The engine's one instance of service S, made on first use as S(Engine&).
  // A service that is also a System joins the frame loop.
  template <class S>
  S& service();
  template <class S>
  S* findService() const;

  // One frame: the fixed frame time, or the wall time since the last frame
  // (capped at a quarter second so a stall does not jump the game).
  void step();
  void frames(int n);
  // Frames until `seconds` of real time have passed at the frame time.
  void seconds(double s);
  void setFixedFrameTime(std::optional<double> t) { options_.fixedFrameTime = t; }

 private:
  struct ServiceSlot {
    std::type_index type;
    std::shared_ptr<void> instance;
    System* system;
  };

  EngineOptions options_;
  Log log_;
  Settings settings_;
  std::unique_ptr<Store> store_;
  AppServices app_;
  Random random_;
  std::vector<ServiceSlot> services_;
  std::unique_ptr<World> world_;
  std::chrono::steady_clock::time_point lastFrame_{};
  bool firstFrame_ = true;
};

template <class S>
S* Engine::findService() const {
  for (const auto& s : services_)
    if (s.type == std::type_index(typeid(S))) return static_cast<S*>(s.instance.get());
  return nullptr;
}

template <class S>
S& Engine::service() {
  if (S* s = findService<S>()) return *s;
  auto instance = std::make_shared<S>(*this);
  S* raw = instance.get();
  System* system = nullptr;
  if constexpr (std::is_base_of_v<System, S>) system = raw;
  services_.push_back(ServiceSlot{std::type_index(typeid(S)), instance, system});
  if (system) world_->addSystem(system);
  return *raw;
}

}  // namespace sniper
