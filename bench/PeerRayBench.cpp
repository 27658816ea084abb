// Ray casts in the shared peer scene, rebuilt exactly from its recipe so the
// per-ray cost compares with another engine running the same scene: 30
// static boxes (cover and backdrop walls) and 30 enemies of 11 kinematic
// capsules each, all laid out by a 32-bit LCG (seed 12345), with 100 rays a
// frame from a sniper's perch into the enemy field. Only the ray loop is
// timed (ns_per_ray); us_per_frame adds the engine frame with its physics
// step. With `move` every enemy slides sideways each tick, so all 330 bodies
// are re-synced. `hits` over the 600 timed frames checks the scene is the
// same: 22,065 static and 22,224 moving with our exact ray tests (the other
// engine's own physics counts 22,064 and 22,222 on its recipe; Bullet's
// general convex ray test, which also reports some rays passing near a
// box, about 170 more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace sniper {
namespace {

constexpr int kRaysPerFrame = 100;
constexpr int kWarmupFrames = 30;
constexpr int kFrames = 600;
const Vec3 kSniper{0.f, 8.f, -70.f};
constexpr float kRayLength = 200.f;

// The recipe's generator: s = s * 1664525 + 1013904223 (mod 2^32).
struct Lcg {
  std::uint32_t s = 12345;
  double next() {
    s = s * 1664525u + 1013904223u;
    return double(s) / 4294967296.0;
  }
  float range(float a, float b) { return float(a + (b - a) * next()); }
};

struct Part {
  Vec3 offset;
  float radius, cylinder;
  bool vertical;
};
constexpr Part kParts[] = {
    {{0.f, 1.65f, 0.f}, 0.12f, 0.05f, true},     {{0.f, 1.30f, 0.f}, 0.20f, 0.20f, true},
    {{0.f, 0.98f, 0.f}, 0.18f, 0.15f, true},     {{-0.30f, 1.30f, 0.f}, 0.06f, 0.20f, true},
    {{0.30f, 1.30f, 0.f}, 0.06f, 0.20f, true},   {{-0.32f, 1.00f, 0.08f}, 0.05f, 0.20f, false},
    {{0.32f, 1.00f, 0.08f}, 0.05f, 0.20f, false}, {{-0.10f, 0.65f, 0.f}, 0.08f, 0.25f, true},
    {{0.10f, 0.65f, 0.f}, 0.08f, 0.25f, true},   {{-0.10f, 0.25f, 0.f}, 0.06f, 0.30f, true},
    {{0.10f, 0.25f, 0.f}, 0.06f, 0.30f, true},
};

struct PeerScene {
  std::vector<GameObject*> enemies;
  std::vector<Vec3> bases;
  std::vector<Vec3> from, dir;
};

PeerScene buildPeerScene(World& world) {
  PeerScene scene;
  Lcg rng;
  BuildBatch batch(world);
  for (int i = 0; i < 30; ++i) {
    Vec3 ext, pos;
    if (i < 20) {
      ext = {rng.range(0.5f, 3.f), rng.range(0.5f, 2.5f), rng.range(0.3f, 1.5f)};
      pos = {rng.range(-35.f, 35.f), 0.f, rng.range(-30.f, -8.f)};
    } else {
      ext = {rng.range(2.f, 5.f), rng.range(2.f, 6.f), rng.range(1.f, 2.f)};
      pos = {rng.range(-40.f, 40.f), 0.f, rng.range(45.f, 60.f)};
    }
    pos.y = ext.y;
    GameObject& box = world.create("Box");
    box.setPosition(pos);
    box.add<BoxCollider>(2.f * ext);
  }
  for (int e = 0; e < 30; ++e) {
    const Vec3 base{-25.f + 10.f * float(e % 6), 0.f, 4.f + 7.f * float(e / 6)};
    GameObject& root = world.create("Enemy");
    root.setPosition(base);
    root.setRotation(glm::angleAxis(rng.range(0.f, 2.f * float(M_PI)), Vec3(0.f, 1.f, 0.f)));
    for (const Part& p : kParts) {
      GameObject& part = world.create("Part", &root);
      part.setLocalPosition(p.offset);
      // Our capsules run along local Y; the horizontal parts point forward.
      if (!p.vertical) part.setLocalRotation(glm::angleAxis(float(M_PI / 2), Vec3(1.f, 0.f, 0.f)));
      part.add<CapsuleCollider>(p.radius, p.cylinder + 2.f * p.radius);
      part.add<RigidBody>(1.f, true);
    }
    scene.enemies.push_back(&root);
    scene.bases.push_back(base);
  }
  const int count = (kWarmupFrames + kFrames + 2) * kRaysPerFrame;
  for (int i = 0; i < count; ++i) {
    const Vec3 target{rng.range(-30.f, 30.f), rng.range(0.f, 2.f), rng.range(0.f, 36.f)};
    scene.from.push_back(kSniper);
    scene.dir.push_back(glm::normalize(target - kSniper));
  }
  return scene;
}

// Arg: move (0 still enemies, 1 every enemy slides each tick).
void BM_PeerSceneRays(benchmark::State& state) {
  const bool move = state.range(0) != 0;
  EngineOptions options;
  options.fixedFrameTime = 0.02;  // one physics tick a frame
  Engine engine(options);
  PeerScene scene = buildPeerScene(engine.world());
  auto& physics = engine.service<PhysicsWorld>();
  engine.step();
  using Clock = std::chrono::steady_clock;
  int tick = 0, hits = 0;
  double rayNs = 0.0, frameNs = 0.0;
  RaycastHit hit;
  auto frame = [&](bool timed) {
    const auto t0 = Clock::now();
    int frameHits = 0;
    const std::size_t base = std::size_t(tick) * kRaysPerFrame;
    for (int i = 0; i < kRaysPerFrame; ++i)
      frameHits += physics.raycast(scene.from[base + i], scene.dir[base + i], hit, kRayLength);
    const auto t1 = Clock::now();
    if (move)
      for (std::size_t e = 0; e < scene.enemies.size(); ++e)
        scene.enemies[e]->setPosition(scene.bases[e] +
                                      Vec3(1.5f * std::sin(float(tick) * 0.05f + float(e)), 0.f, 0.f));
    engine.step();
    ++tick;
    if (!timed) return 0.0;
    const auto t2 = Clock::now();
    hits += frameHits;
    rayNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    frameNs += std::chrono::duration<double, std::nano>(t2 - t0).count();
    return std::chrono::duration<double>(t1 - t0).count();
  };
  for (int i = 0; i < kWarmupFrames; ++i) frame(false);
  for (auto _ : state) state.SetIterationTime(frame(true));
  const double frames = double(state.iterations());
  state.counters["ns_per_ray"] = rayNs / (frames * kRaysPerFrame);
  state.counters["us_per_frame"] = frameNs / frames / 1000.0;
  state.counters["hits"] = hits;
  state.counters["bodies"] = double(physics.colliderCount());
}
BENCHMARK(BM_PeerSceneRays)
    ->ArgName("move")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sniper
