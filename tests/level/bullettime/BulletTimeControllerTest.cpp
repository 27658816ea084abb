// The bullet-time film: the bullet phase (band choice with strict limits,
// the track copied onto the bullet at the candidate's offset, the dolly's
// speed v x L / d, rig and UI off, brain on), a random pick among the free
// candidates, the enemy phase (at once for a bullet already near, slow
// motion only with a free enemy track, none when the hit object is gone)
// and the ending after a span of real time whatever the slow motion.
#include "level/bullettime/BulletTimeController.h"

#include <gtest/gtest.h>

#include "platform/ui/CinematicView.h"

#include <map>
#include <string>
#include <vector>

#include "RangeFixture.h"
#include "level/bullettime/Bullet.h"
#include "level/bullettime/BulletPathController.h"
#include "level/bullettime/CameraCartController.h"
#include "level/bullettime/EnemyPathController.h"
#include "level/bullettime/PlayerShootingController.h"
#include "level/bullettime/TimeScaleController.h"
#include "platform/render/Rendering.h"
#include "platform/components/camera/DollyCart.h"
#include "platform/components/camera/SmoothPath.h"
#include "platform/components/camera/VirtualCamera.h"

namespace sniper {
namespace {

constexpr float kTrackLength = 4.f;
constexpr int kCoverLayer = 9;

TemplateRef straightTrack(std::string name) {
  return makeTemplate(name, [name](World& w) -> GameObject& {
    GameObject& root = w.create(name);
    root.add<SmoothPath>(std::vector<Vec3>{{0.f, 0.f, 0.f}, {0.f, 0.f, kTrackLength}});
    return root;
  });
}

TemplateRef dollyTemplate(std::string name, float speed) {
  return makeTemplate(name, [name, speed](World& w) -> GameObject& {
    GameObject& root = w.create(name);
    root.add<DollyCart>().speed = speed;
    root.add<CameraCartController>().followTarget = true;
    GameObject& cam = w.create("Camera", &root);
    cam.add<VirtualCamera>();
    return root;
  });
}

class BulletTimeControllerTest : public test::RangeFixture {
 protected:
  void SetUp() override {
    BuildBatch batch(world());
    GameObject& filmObject = spawn("BulletTime");
    slow = &filmObject.add<TimeScaleController>();
    slow->slowTimeScale = 0.1f;
    film = &filmObject.add<BulletTimeController>();
    film->distanceToChangeCamera = 2.f;
    film->finishingCameraDuration = 1.5f;
    brain = &spawn("Brain");
    brain->add<Camera>();
    film->cameraBrain = brain->add<CameraBrain>();
    brain->setActive(false);
    canvas = &spawn("Canvas");
    film->canvas = *canvas;
    rig = &spawn("Rig");
    auto& shooting = rig->add<PlayerShootingController>();
    shooting.setEnabled(false);  // a stand-in rig: only its object is switched
    film->shootingController = shooting;
    tracks = &spawn("Tracks");
    tracks->setActive(false);
  }

  GameObject& candidateObject(const std::string& name, Vec3 offset, float yaw) {
    GameObject& o = spawn(name, tracks);
    o.setPosition(offset);
    o.setEulerAngles({0.f, yaw, 0.f});
    return o;
  }

  // A bullet track whose probe box (0.5 wide, around the bullet) is
  // blocked by anything on the bullet's line.
  void addBulletTrack(const std::string& name, float minDistance, float maxDistance,
                      Vec3 offset = Vec3(0.f), float yaw = 0.f) {
    BuildBatch batch(world());
    GameObject& o = candidateObject(name, offset, yaw);
    auto& box = o.add<BoxCollider>(Vec3(0.5f));
    auto& track = o.add<BulletPathController>();
    track.path = straightTrack(name + "Copy");
    track.boxCollider = box;
    track.mask = layers::bit(layers::Npc);
    BulletTrackingSetup setup;
    setup.avaliableTrack = track;
    setup.avaliableDolly = dollyTemplate(name + "Dolly", 0.f);
    setup.minDistance = minDistance;
    setup.maxDistance = maxDistance;
    film->bulletTackingSetup.push_back(setup);
  }

  // An enemy track blocked by cover within a unit of the hit part.
  void addEnemyTrack(const std::string& name, float dollySpeed = 3.f) {
    BuildBatch batch(world());
    GameObject& o = candidateObject(name, Vec3(0.f), 0.f);
    auto& box = o.add<BoxCollider>(Vec3(2.f));
    auto& track = o.add<EnemyPathController>();
    track.path = straightTrack(name + "Copy");
    track.boxCollider = box;
    track.excludedMasks = {kCoverLayer};
    TargetTrackingSetup setup;
    setup.avaliableTrack = track;
    setup.avaliableDolly = dollyTemplate(name + "Dolly", dollySpeed);
    film->enemyTrackingSetup.push_back(setup);
  }

  GameObject& cover(Vec3 position) {
    BuildBatch batch(world());
    GameObject& o = spawn("Cover");
    o.setPosition(position);
    o.setLayer(kCoverLayer);
    o.add<BoxCollider>(Vec3(0.5f));
    return o;
  }

  // A bullet `gap` in front of the enemy's chest, facing it, launched at
  // `speed` and handed to the film.
  Bullet& shoot(const Enemy& enemy, float gap, float speed = 10.f) {
    const Vec3 hitPoint = enemy.chest->position();
    Bullet* bullet;
    {
      BuildBatch batch(world());
      GameObject& o = spawn("Bullet");
      o.setPosition(hitPoint - Vec3(0.f, 0.f, gap));
      bullet = &o.add<Bullet>();
      bullet->Launch(speed, enemy.chest, hitPoint);
    }
    film->StartSequence(*bullet, hitPoint);
    return *bullet;
  }

  // A film also has the screen to itself: no controls or banners over it.
  bool filming() {
    return brain->activeSelf() && !rig->activeSelf() && !canvas->activeSelf() &&
           engine.service<CinematicView>().playing();
  }
  bool idle() {
    return !brain->activeSelf() && rig->activeSelf() && canvas->activeSelf() &&
           !engine.service<CinematicView>().playing();
  }

  BulletTimeController* film = nullptr;
  TimeScaleController* slow = nullptr;
  GameObject* brain = nullptr;
  GameObject* canvas = nullptr;
  GameObject* rig = nullptr;
  GameObject* tracks = nullptr;
};

TEST_F(BulletTimeControllerTest, TheBulletPhaseRidesACopyOfTheTrackOnTheBullet) {
  addBulletTrack("Side", 5.f, 50.f, Vec3(1.f, 0.5f, -2.f), 30.f);
  Enemy enemy = spawnEnemy({0.f, 0.f, 20.f});
  EXPECT_EQ(film->CalculateDollySpeed(), 0.f);
  Bullet& bullet = shoot(enemy, 20.f);

  ASSERT_EQ(film->activeBullet.get(), &bullet);
  EXPECT_TRUE(filming());
  EXPECT_EQ(world().timeScale(), 1.0);
  SmoothPath* track = film->trackInstance.get();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->object().parent(), &bullet.object());
  EXPECT_EQ(track->object().localPosition(), Vec3(1.f, 0.5f, -2.f));
  EXPECT_NEAR(track->object().localEulerAngles().y, 30.f, 1e-3f);

  CameraCartController* dolly = film->dollyInstance.get();
  ASSERT_NE(dolly, nullptr);
  EXPECT_EQ(dolly->object().parent(), nullptr);
  EXPECT_EQ(dolly->cart->path.get(), track);
  // v x L / d: the ride takes the bullet's remaining flight time, d / v.
  EXPECT_NEAR(dolly->cart->speed, 10.f * track->length() / 20.f, 1e-4f);
  EXPECT_NEAR(track->length(), kTrackLength, 1e-3f);
  EXPECT_EQ(dolly->virtualCamera->lookAt.get(), &bullet.object());

  seconds(0.5);
  EXPECT_NEAR(dolly->cart->position, 0.5f * dolly->cart->speed, 0.05f);
  EXPECT_FALSE(film->isLastCameraActive);
}

TEST_F(BulletTimeControllerTest, AShotOnABandLimitGetsNoFilm) {
  addBulletTrack("Band", 5.f, 50.f);
  struct Case {
    float distance;
    bool films;
  };
  const Case cases[] = {{5.f, false}, {50.f, false}, {5.5f, true}, {49.f, true}, {0.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Enemy enemy = spawnEnemy({0.f, 0.f, 100.f});
    Bullet& bullet = shoot(enemy, c.distance);
    EXPECT_EQ(film->activeBullet.get() != nullptr, c.films);
    EXPECT_EQ(filming(), c.films);
    EXPECT_EQ(bullet.object().childCount(), c.films ? 1u : 0u);
    // Put the scene back as it was for the next case.
    if (film->dollyInstance) world().destroyNow(&film->dollyInstance->object());
    world().destroyNow(&bullet.object());
    world().destroyNow(enemy.root);
    film->ResetVariables();
    brain->setActive(false);
    rig->setActive(true);
    canvas->setActive(true);
  }
}

TEST_F(BulletTimeControllerTest, TheTrackIsDrawnAtRandomAmongTheFreeOnes) {
  for (const char* name : {"A", "B", "Blocked", "C"}) addBulletTrack(name, 1.f, 100.f);
  // A post right on the line of the candidate named "Blocked" only: its
  // probe box sits half a metre to the right of the others'.
  film->bulletTackingSetup[2].avaliableTrack->boxCollider->setBox(Vec3(0.5f), Vec3(3.f, 0.f, 0.f));
  cover({3.f, 1.3f, 10.f});
  Enemy enemy = spawnEnemy({0.f, 0.f, 20.f});
  GameObject& from = spawn("From");
  from.setPosition(enemy.chest->position() - Vec3(0.f, 0.f, 20.f));
  film->targetPosition = enemy.chest->position();
  std::vector<const TargetTrackingSetup*> all;
  for (const auto& s : film->bulletTackingSetup) all.push_back(&s);

  auto draws = [&](int n) {
    std::vector<std::string> picked;
    for (int i = 0; i < n; ++i) {
      const TargetTrackingSetup* chosen = film->SelectTrackingSetup(from, all, from.rotation());
      picked.push_back(chosen ? chosen->avaliableTrack->object().name() : "none");
    }
    return picked;
  };
  engine.random().reseed(7);
  const auto mark = log().mark();
  const std::vector<std::string> first = draws(60);
  // Every candidate is probed on every draw, so the blocked one is logged each time.
  EXPECT_EQ(logged(mark, "Cover"), 60u);
  std::map<std::string, int> counts;
  for (const auto& p : first) ++counts[p];
  EXPECT_EQ(counts.count("Blocked"), 0u);
  EXPECT_GT(counts["A"], 5);
  EXPECT_GT(counts["B"], 5);
  EXPECT_GT(counts["C"], 5);
  EXPECT_EQ(film->clearTracks.size(), 3u);
  // The platform's seeded generator: the same seed draws the same tracks.
  engine.random().reseed(7);
  EXPECT_EQ(draws(60), first);
}

TEST_F(BulletTimeControllerTest, ABulletAlreadyNearTheTargetCutsToTheEnemyOnTheNextFrame) {
  addBulletTrack("Side", 1.f, 50.f);
  addEnemyTrack("Orbit", 3.f);
  Enemy enemy = spawnEnemy({0.f, 0.f, 20.f});
  Bullet& bullet = shoot(enemy, 1.5f, 0.f);  // within 2 of the target, and held there
  ObjRef bulletTrack = film->trackInstance->object();
  ObjRef bulletDolly = film->dollyInstance->object();
  frame();
  EXPECT_TRUE(film->isLastCameraActive);
  EXPECT_FALSE(bulletTrack);  // removed at the end of that frame
  EXPECT_FALSE(bulletDolly);
  SmoothPath* track = film->trackInstance.get();
  CameraCartController* dolly = film->dollyInstance.get();
  ASSERT_NE(track, nullptr);
  ASSERT_NE(dolly, nullptr);
  EXPECT_EQ(track->object().parent(), nullptr);
  EXPECT_EQ(track->object().position(), enemy.chest->position());
  EXPECT_EQ(dolly->cart->speed, 3.f);  // the template's own speed
  EXPECT_EQ(dolly->virtualCamera->lookAt.get(), enemy.chest);
  EXPECT_FLOAT_EQ(static_cast<float>(world().timeScale()), 0.1f);
  EXPECT_TRUE(filming());
  // Later frames do not cut again.
  frames(3);
  EXPECT_EQ(film->dollyInstance.get(), dolly);
  EXPECT_EQ(&bullet, film->activeBullet.get());
}

// A bullet fired 40 degrees downhill: the enemy track's probe box and the
// track itself turn by the bullet's yaw only.
TEST_F(BulletTimeControllerTest, TheEnemyTrackStaysLevelWhateverTheShotsPitch) {
  addBulletTrack("Side", 1.f, 50.f);
  addEnemyTrack("Long");
  film->enemyTrackingSetup[0].avaliableTrack->boxCollider->setBox({0.2f, 0.2f, 6.f});
  Enemy enemy = spawnEnemy({0.f, 0.f, 20.f});
  const Vec3 hit = enemy.chest->position();
  const Quat pitched = eulerToQuat({40.f, 30.f, 0.f});
  // Cover where a box tilted with the shot would reach.
  cover(hit + pitched * Vec3(0.f, 0.f, 2.5f));
  Bullet* bullet;
  {
    BuildBatch batch(world());
    GameObject& o = spawn("Bullet");
    o.setPosition(hit - pitched * Vec3(0.f, 0.f, 1.5f));
    o.setRotation(pitched);
    bullet = &o.add<Bullet>();
    bullet->Launch(0.f, enemy.chest, hit);
  }
  film->StartSequence(*bullet, hit);
  frame();
  ASSERT_TRUE(film->isLastCameraActive);
  SmoothPath* track = film->trackInstance.get();
  ASSERT_NE(track, nullptr);  // the level box misses the cover
  const Vec3 euler = track->object().eulerAngles();
  EXPECT_NEAR(euler.x, 0.f, 1e-3f);
  EXPECT_NEAR(euler.y, 30.f, 1e-3f);
  EXPECT_FLOAT_EQ(static_cast<float>(world().timeScale()), 0.1f);
}

// The enemy phase and the ending, for several slow-motion scales: the end
// comes finishingCameraDuration seconds of real time after the cut.
TEST_F(BulletTimeControllerTest, TheEnemyPhaseLastsTheSameRealTimeAtAnySlowMotion) {
  addBulletTrack("Side", 1.f, 50.f);
  addEnemyTrack("Orbit");
  for (float scale : {0.5f, 0.05f, 0.f}) {
    SCOPED_TRACE(scale);
    slow->slowTimeScale = scale;
    Enemy enemy = spawnEnemy({0.f, 0.f, 20.f});
    Bullet& bullet = shoot(enemy, 1.5f, 3.f);
    ObjRef shot = bullet.object();
    frame();  // the cut
    ASSERT_TRUE(film->isLastCameraActive);
    EXPECT_FLOAT_EQ(static_cast<float>(world().timeScale()), scale);
    ObjRef enemyTrack = film->trackInstance->object();
    ObjRef enemyDolly = film->dollyInstance->object();
    const double cutAt = world().clock().realTime;
    int count = 0;
    while (brain->activeSelf() && count < 1000) {
      frame();
      ++count;
    }
    const double elapsed = world().clock().realTime - cutAt;
    EXPECT_GE(elapsed, 1.5 - 1e-9);
    EXPECT_LT(elapsed, 1.5 + 2.0 / 60.0);  // game time would take 3 s and more
    EXPECT_TRUE(idle());
    EXPECT_EQ(world().timeScale(), 1.0);
    EXPECT_FALSE(shot);
    EXPECT_FALSE(enemyTrack);
    EXPECT_FALSE(enemyDolly);
    EXPECT_FALSE(film->activeBullet);
    EXPECT_FALSE(film->isLastCameraActive);
    world().destroyNow(enemy.root);
  }
}

TEST_F(BulletTimeControllerTest, WithoutAFreeEnemyTrackThereIsNoSlowMotionButTheSameEnding) {
  addBulletTrack("Side", 1.f, 50.f);
  addEnemyTrack("Orbit");
  for (const char* why : {"cover by the enemy", "hit object gone"}) {
    SCOPED_TRACE(why);
    Enemy enemy = spawnEnemy({0.f, 0.f, 20.f});
    GameObject* wall = nullptr;
    if (std::string(why) == "cover by the enemy") wall = &cover(enemy.chest->position() + Vec3(0.7f, 0.f, 0.f));
    Bullet& bullet = shoot(enemy, 5.f, 4.f);
    ObjRef bulletDolly = film->dollyInstance->object();
    if (!wall) world().destroyNow(enemy.chest);
    seconds(1.0);  // the bullet comes within 2
    ASSERT_TRUE(film->isLastCameraActive);
    EXPECT_FALSE(bulletDolly);
    EXPECT_FALSE(film->dollyInstance);
    EXPECT_EQ(world().timeScale(), 1.0);
    EXPECT_TRUE(filming());
    seconds(1.5);
    EXPECT_TRUE(idle());
    EXPECT_FALSE(film->activeBullet);
    (void)bullet;
    if (wall) world().destroyNow(wall);
    world().destroyNow(enemy.root);
  }
}

}  // namespace
}  // namespace sniper
