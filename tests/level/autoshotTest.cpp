// The final shot on a small mission: three soldiers in front of the
// player's eye, the real final-shot content (templates, cameras, button),
// a level controller and the input mapping. Arming, shots that fire
// nothing, the shot lock, the kill frame, the end of the kill camera and
// the per-frame diagnostics.
#include "level/autoshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/FinalShotContent.h"
#include "content/Prefabs.h"
#include "level/GamePlay.h"
#include "level/InputControl.h"
#include "level/KillCameraControl.h"
#include "level/RemoveBody.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Ui.h"
#include "platform/components/camera/CameraBrain.h"
#include "platform/components/camera/FollowCamera.h"
#include "platform/components/camera/VirtualCamera.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/NavAgent.h"
#include "platform/components/fps/NpcAttack.h"
#include "platform/ui/CinematicView.h"
#include "platform/ui/UiLayout.h"
#include "settings/SettingManager.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Walks the tree one name at a time along a path such as "A/B": the first pass looks up "A" and
// keeps "B", the second finds no slash, takes the whole rest and empties the path. A name that is
// not found ends the walk with null, and an empty path gives back the root itself, so callers must
// check the result or be sure of the path.
GameObject* descendant(GameObject& root, std::string_view path) {
  GameObject* o = &root;
  while (o && !path.empty()) {
    const auto slash = path.find('/');
    o = o->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

class autoshotTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    engine.service<PhysicsWorld>().autoSyncTransforms = true;
    // The batch lasts until SetUp returns, so components start only once the references assigned
    // below are in place. Ending it earlier would let them start half wired.
    BuildBatch batch(world());
    gp = &spawn("GamePlay").add<GamePlay>();
    // Must match the number of soldiers spawned below: arming depends on how many are left, and
    // two kills out of 3 leave the one that the final shot needs.
    gp->totalenimiesvalue = {3};
    GameObject& player = spawn("Player");
    input = &player.add<InputControl>();
    zoomImage = &spawn("ZoomImage");
    input->zoomimage = *zoomImage;
    eye = &spawn("MainCamera", &player);
    eye->setPosition(Vec3(0.f, 1.6f, 0.f));
    gun = &spawn("GunAndHand", eye);
    GameObject& canvas = spawn("Canvas");
    shootButton = &spawn("ShootButton", &canvas);
    buildCover(world(), Vec3(0.f, -0.5f, 0.f), Vec3(400.f, 1.f, 400.f));  // ground
    GameObject& group = spawn("Enemies");
    for (int i = 0; i < 3; ++i) {
      SoldierOptions o;
      o.name = "Soldier" + std::to_string(i);
      // Puts the soldiers at x -4, 0 and 4, 30 units ahead; the yaw of 180 below turns them to
      // face the player at the origin.
      o.position = Vec3(-4.f + 4.f * static_cast<float>(i), 0.f, 30.f);
      o.yaw = 180.f;
      GameObject& s = buildSoldier(world(), o, &group);
      // Starts disabled so that a living soldier is not counted. A death switches it on, and it
      // then raises killenimiesvalue.
      s.add<RemoveBody>().setEnabled(false);
      soldiers.push_back(&s);
    }
    FinalShotRefs refs;
    refs.viewCamera = eye;
    refs.gunAndHand = gun;
    refs.gamePlay = gp;
    refs.inputControl = input;
    refs.shootButton = shootButton;
    refs.canvas = &canvas;
    parts = addFinalShot(world(), refs);
    shot = parts.script;
  }

  TouchInput& touch() { return engine.service<TouchInput>(); }
  AudioDevice& audio() { return engine.service<AudioDevice>(); }
  GameObject* chest(int i) { return descendant(*soldiers[static_cast<std::size_t>(i)], prefabs::kSoldierChestPath); }
  void aimAt(const Vec3& p) { eye->lookAt(p); }
  void aimAtSky() { eye->setRotation(lookRotation(Vec3(0.f, 1.f, 0.2f))); }
  // Returns with the shot's own frame done and the release not yet seen by a frame, so a test can
  // read one-frame effects such as the zoom pulse straight after the call.
  void tapShoot() {
    touch().press("shoot");
    frame();
    touch().release("shoot");
  }
  // Two ordinary kills, counted by their corpse removers: one enemy left.
  void killTwo() {
    soldiers[0]->get<CharacterDamage>()->die();
    soldiers[1]->get<CharacterDamage>()->die();
    frames(2);
    // A fatal assertion leaves only this helper, not the test that called it, so after a failure
    // here the caller carries on with a wrong enemy count.
    ASSERT_EQ(gp->killenimiesvalue, 2);
  }
  // Looks at root objects only, so a bullet placed under a parent would not be counted.
  int bulletsInScene() {
    int n = 0;
    for (GameObject* o : world().roots()) n += o->name() == "FinalShotBullet";
    return n;
  }
  // Fires at soldier 2 and steps until the kill frame has ended.
  void shootLastEnemy() {
    killTwo();
    aimAt(chest(2)->position());
    frame();
    ASSERT_TRUE(parts.slowMotionButton->get<Button>()->click());
    frame();
    ASSERT_TRUE(shot->bulletInFlight());
    // The limit of 300 frames turns a bullet that never arrives into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 300 && shot->bulletInFlight(); ++i) frame();
    ASSERT_FALSE(shot->bulletInFlight());
  }

  GamePlay* gp = nullptr;
  InputControl* input = nullptr;
  GameObject* zoomImage = nullptr;
  GameObject* eye = nullptr;
  GameObject* gun = nullptr;
  GameObject* shootButton = nullptr;
  std::vector<GameObject*> soldiers;
  FinalShotParts parts;
  autoshot* shot = nullptr;
};

// Runs both aims in both phases, first with three enemies left and then with one, to show that the
// swap of the two buttons follows the count alone.
TEST_F(autoshotTest, ArmsWithOneEnemyLeftWhetherOrNotAiming) {
  for (bool aiming : {false, true}) {
    SCOPED_TRACE(aiming);
    if (aiming) aimAt(chest(2)->position()); else aimAtSky();
    frame();
    EXPECT_TRUE(shootButton->activeSelf());
    EXPECT_FALSE(parts.slowMotionButton->activeSelf());
    EXPECT_FALSE(shot->slowfire);
  }
  killTwo();
  for (bool aiming : {false, true}) {
    SCOPED_TRACE(aiming);
    if (aiming) aimAt(chest(2)->position()); else aimAtSky();
    frame();
    EXPECT_FALSE(shootButton->activeSelf());
    EXPECT_TRUE(parts.slowMotionButton->activeSelf());
    EXPECT_TRUE(shot->slowfire);
  }
}

TEST_F(autoshotTest, ShootWithoutALivingTargetFiresNothing) {
  GameObject& wall = buildCover(world(), Vec3(0.f, 1.5f, 8.f), Vec3(3.f, 3.f, 0.3f));
  // The wall stands at z 8, between the eye and the soldiers at z 30, so it is switched on only
  // for its own case. The next case switches it off again, which makes the order of the cases
  // matter.
  wall.setActive(false);
  killTwo();
  seconds(2.0);  // the two dead bodies fall and lie still
  struct Case {
    const char* what;
    std::function<void()> aim;
    // A ray that meets something other than a living enemy earns one spoken hint; one that meets
    // nothing at all earns none.
    int aimSounds;
  };
  const Case cases[] = {
      {"wall", [&] { wall.setActive(true); aimAt(Vec3(0.f, 1.5f, 8.f)); }, 1},
      {"dead ragdoll", [&] {
         wall.setActive(false);
         aimAt(chest(0)->position());
         RaycastHit hit;
         // Proves that the line of sight really ends on a body. Without this check the case could
         // pass because the aim had missed the fallen soldier.
         ASSERT_TRUE(engine.service<PhysicsWorld>().raycast(eye->position(), eye->forward(), hit));
         EXPECT_TRUE(hit.object()->compareTag("Flesh"));
       }, 1},
      {"open sky", [&] { aimAtSky(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.aim();
    frame();
    // Marked anew for each case, so the count covers this tap only. The cases follow each other
    // within a few frames, so a refused shot must not silence the next one's hint.
    const auto mark = audio().mark();
    tapShoot();
    frames(2);
    EXPECT_EQ(audio().countSince(mark, finalshot::kAimYourTargetClip), c.aimSounds);
    EXPECT_FALSE(shot->bulletInFlight());
    EXPECT_EQ(bulletsInScene(), 0);
    EXPECT_TRUE(gun->activeSelf());
  }
}

TEST_F(autoshotTest, TwoPressesWithinThreeSecondsFireOneBullet) {
  // Far enough that the bullet is still flying after the lock ends.
  soldiers[2]->setPosition(Vec3(60.f, 0.f, 400.f));  // clear of the two falling bodies
  killTwo();
  aimAt(chest(2)->position());
  frame();
  tapShoot();
  EXPECT_EQ(bulletsInScene(), 1);
  // Kept to tell the same bullet from a replacement, which a count of bullets alone could not do.
  const ObjRef first = shot->bulletCopy();
  EXPECT_TRUE(shot->shotLocked());
  EXPECT_TRUE(input->zoomHold);  // the zoom pulse
  frame();
  EXPECT_FALSE(input->zoomHold);
  EXPECT_FALSE(zoomImage->activeSelf());

  // This refused tap must not restart the lock. Counted from the first shot, the lock is over
  // after 1.0 + 2.1 = 3.1 seconds; counted from this tap, it would last until about second 4 and
  // the last tap would fail.
  seconds(1.0);
  tapShoot();
  EXPECT_EQ(bulletsInScene(), 1);
  EXPECT_TRUE(shot->bulletCopy() == first);

  seconds(2.1);  // 3 s after the shot the lock ends: a second bullet may go
  EXPECT_FALSE(shot->shotLocked());
  tapShoot();
  // The first bullet is still flying, so both are in the scene, while the script now tracks the
  // newer one.
  EXPECT_EQ(bulletsInScene(), 2);
  EXPECT_FALSE(shot->bulletCopy() == first);
}

TEST_F(autoshotTest, TheKillFrame) {
  killTwo();
  const auto sounds = audio().mark();
  aimAt(chest(2)->position());
  frame();
  ASSERT_TRUE(parts.slowMotionButton->get<Button>()->click());
  frame();
  ASSERT_TRUE(shot->bulletInFlight());
  // The shot: arms hidden, bullet camera on, cart camera looking at the bullet.
  EXPECT_FALSE(gun->activeSelf());
  EXPECT_TRUE(parts.bulletFollowCamera->activeInHierarchy());
  VirtualCamera* cartCam = world().findFirst<VirtualCamera>();
  ASSERT_NE(cartCam, nullptr);
  EXPECT_TRUE(cartCam->lookAt == shot->bulletCopy());
  ASSERT_TRUE(CameraBrain::liveView(world()));
  GameObject* root = soldiers[2];
  // The target is held from the moment of the shot, not from the hit: it can neither walk out of
  // the bullet's line nor attack during the flight.
  EXPECT_FALSE(root->get<NavAgent>()->enabled());
  EXPECT_EQ(root->get<EnemyAI>()->attackRange, 0.f);

  // Stops on the very frame in which the flight ends, so the checks below see the kill frame
  // before later frames can change it.
  for (int i = 0; i < 300 && shot->bulletInFlight(); ++i) frame();
  ASSERT_FALSE(shot->bulletInFlight());
  GameObject* part = shot->Enemy.get();
  ASSERT_EQ(part, chest(2));
  EXPECT_FALSE(shot->bulletCopy());
  EXPECT_FALSE(shot->cartCopy());
  EXPECT_TRUE(world().findAll<VirtualCamera>().empty());
  EXPECT_FALSE(CameraBrain::liveView(world()));
  for (int i = 0; i < 3; ++i) {
    GameObject* blood = shot->bloodCopy(i).get();
    ASSERT_NE(blood, nullptr);
    // The blood is a sibling of the struck part, not its child.
    EXPECT_EQ(blood->parent(), part->parent());
    EXPECT_TRUE(blood->activeInHierarchy());
  }
  EXPECT_TRUE(parts.enemyCamera->activeSelf());
  EXPECT_TRUE(parts.enemyCamera->get<FollowCamera>()->target == ObjRef(root));
  EXPECT_FLOAT_EQ(static_cast<float>(world().timeScale()), 0.02f);
  EXPECT_TRUE(root->get<CharacterDamage>()->ragdoll());
  // Measures only the speed along the line of sight, so a body that merely drops would not pass.
  EXPECT_GT(glm::dot(part->get<RigidBody>()->velocity(), eye->forward()), 1.f);  // thrown away
  EXPECT_FALSE(root->get<NpcAttack>()->enabled());
  EXPECT_EQ(root->get<NpcAttack>()->damage, 0.f);
  EXPECT_TRUE(root->get<RemoveBody>()->enabled());
  EXPECT_EQ(audio().countSince(sounds, finalshot::kSlowOutClip), 1);
  EXPECT_EQ(audio().countSince(sounds, finalshot::kBulletFlyByClip), 1);
  EXPECT_EQ(audio().countSince(sounds, finalshot::kDieClip), 1);

  // The corpse remover counts the final kill once.
  frames(30);
  // Two ordinary kills plus this one. No remover may stay enabled afterwards, or the same body
  // could be counted again.
  EXPECT_EQ(gp->killenimiesvalue, 3);
  EXPECT_EQ(root->get<CharacterDamage>()->corpseRemoversEnabled(), 0);
}

TEST_F(autoshotTest, NormalTimeReturnsOneAndAHalfGameSecondsAfterTheKill) {
  shootLastEnemy();
  // Measured on the game clock, which the slow motion slows too: at a scale of 0.02, 1.5 game
  // seconds take 75 real ones. The two loops bracket the moment from 1.45 to 1.55.
  const double killedAt = world().clock().time;
  while (world().clock().time < killedAt + 1.45) frame();
  EXPECT_FLOAT_EQ(static_cast<float>(world().timeScale()), 0.02f);
  EXPECT_TRUE(parts.bulletFollowCamera->activeSelf());
  while (world().clock().time < killedAt + 1.55) frame();
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_TRUE(shootButton->activeSelf());
  EXPECT_FALSE(parts.slowMotionButton->activeSelf());
  EXPECT_TRUE(gun->activeSelf());
  EXPECT_FALSE(parts.bulletFollowCamera->activeSelf());
  EXPECT_TRUE(parts.enemyCamera->activeSelf());
}

TEST_F(autoshotTest, WritesBothDiagnosticLinesEveryFrameFromTheFirst) {
  // A value different from the total of 3, so that neither line can pass with the other's number.
  // The single frame and the nine after it make the 10 expected below.
  gp->destroyenimies = 7;
  const auto mark = log().mark();
  frame();
  EXPECT_EQ(log().countSince(mark, "Destroyed enimies7"), 1u);
  EXPECT_EQ(log().countSince(mark, "Total  enimies3"), 1u);
  frames(9);
  EXPECT_EQ(log().countSince(mark, "Destroyed enimies7"), 10u);
  EXPECT_EQ(log().countSince(mark, "Total  enimies3"), 10u);
}

}  // namespace
}  // namespace sniper

// --- The kill camera as the player sees it -----------------------------------

namespace sniper {
namespace {

// The walk starts at the object itself, so the root counts as being under itself; a null object
// gives false.
bool under(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

class KillCameraTest : public autoshotTest {
 protected:
  CinematicView& film() { return engine.service<CinematicView>(); }
  GameObject& overlay() { return *parts.killCamera->overlay.get(); }
  // Stops right after the shot's frame and does not assert that a bullet is flying, because with
  // the skip setting the kill is already done by then. The sound mark comes after the two ordinary
  // kills, so counts begin with the final shot.
  void fireAtLastEnemy() {
    killTwo();
    shotSounds = audio().mark();
    aimAt(chest(2)->position());
    frame();
    ASSERT_TRUE(parts.slowMotionButton->get<Button>()->click());
    frame();
  }
  // Returns at once when no bullet is flying and gives up silently after 300 frames, so a test
  // that relies on the arrival has to check it.
  void untilArrival() {
    for (int i = 0; i < 300 && shot->bulletInFlight(); ++i) frame();
  }
  decltype(std::declval<AudioDevice&>().mark()) shotSounds{};
};

TEST_F(KillCameraTest, TheFilmHasTheScreenFromTheShotUntilNormalTime) {
  frame();
  EXPECT_FALSE(film().playing());
  EXPECT_FALSE(overlay().activeSelf());
  fireAtLastEnemy();
  ASSERT_TRUE(shot->bulletInFlight());
  EXPECT_TRUE(film().playing());
  ASSERT_EQ(film().overlay(), &overlay());
  // Only the SKIP prompt is on screen, and a tap anywhere reaches it.
  UiLayout layout(1280.f, 720.f);
  const auto placed = layout.collectUnder(overlay());
  ASSERT_FALSE(placed.empty());
  for (const auto& pw : placed) EXPECT_TRUE(under(&pw.widget->object(), overlay()));
  // Two points 5 units inside opposite corners and the centre of the 1280 by 720 layout stand for
  // a tap anywhere.
  for (Vec2 p : {Vec2(5.f, 5.f), Vec2(640.f, 360.f), Vec2(1275.f, 715.f)})
    EXPECT_EQ(UiLayout::hitTest(placed, p), overlay().get<Button>());
  // Watched to its end, normal time and the player's view come back.
  untilArrival();
  EXPECT_TRUE(film().playing());
  const double killedAt = world().clock().time;
  while (world().clock().time < killedAt + 1.55) frame();
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_FALSE(film().playing());
  EXPECT_FALSE(overlay().activeSelf());
  // Flight and slow motion have to run as one film; a restart at the hit would make this 2.
  EXPECT_EQ(film().started(), 1);
  EXPECT_EQ(audio().countSince(shotSounds, finalshot::kFinalShotClip), 1);  // the shot's report
}

class KillCameraSkipTest : public KillCameraTest, public ::testing::WithParamInterface<bool> {};

// Both runs must reach the same end state. Skipped in flight, the kill has to happen within the
// press itself, since no frame runs before the checks; skipped after the hit, it must not happen a
// second time.
TEST_P(KillCameraSkipTest, SkipJumpsToTheFilmsEndOnce) {
  const bool inFlight = GetParam();
  const auto lines = log().mark();
  fireAtLastEnemy();
  if (!inFlight) untilArrival();
  ASSERT_EQ(shot->bulletInFlight(), inFlight);
  ASSERT_TRUE(press("skipkillcamera"));
  EXPECT_FALSE(shot->bulletInFlight());
  EXPECT_TRUE(shot->finalKillDone());
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_TRUE(soldiers[2]->get<CharacterDamage>()->ragdoll());
  EXPECT_TRUE(parts.enemyCamera->activeSelf());
  ASSERT_TRUE(press("skipkillcamera"));  // a second skip changes nothing
  // Leaves the corpse remover time to count, so that a kill counted twice would show up as 4.
  frames(40);
  EXPECT_FALSE(shot->cartCopy());
  EXPECT_EQ(gp->killenimiesvalue, 3);
  EXPECT_FALSE(overlay().activeSelf());
  EXPECT_TRUE(film().playing());  // the won mission stays clean of HUD
  EXPECT_EQ(audio().countSince(shotSounds, finalshot::kSlowOutClip), 1);
  EXPECT_EQ(audio().countSince(shotSounds, finalshot::kDieClip), 1);
  EXPECT_EQ(log().countSince(lines, "kill camera skipped"), 1u);
  EXPECT_EQ(soldiers[2]->get<CharacterDamage>()->corpseRemoversEnabled(), 0);
}

INSTANTIATE_TEST_SUITE_P(When, KillCameraSkipTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BulletInFlight" : "SlowMotionKill"; });

// The first flag is read right after the shot's frame, the second 1.1 real seconds after the kill.
struct SettingCase {
  const char* name;
  std::int32_t mode;
  bool killedInShotFrame;
  bool slowOneRealSecondAfterKill;
};

class KillCameraSettingTest : public KillCameraTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(KillCameraSettingTest, PlaysTheFilmFullShortOrNotAtAll) {
  const SettingCase& c = GetParam();
  SettingManager::SetKillCameraValue(engine, c.mode);
  fireAtLastEnemy();
  EXPECT_EQ(shot->finalKillDone(), c.killedInShotFrame);
  EXPECT_TRUE(film().playing());
  untilArrival();
  // Real time is used here because game time hardly moves at a scale of 0.02. At 0.9 seconds the
  // full and the short film are both still slow; at 1.1 only the full one is, so the short one
  // ends in between.
  const double killedAt = world().clock().realTime;
  while (world().clock().realTime < killedAt + 0.9) frame();
  if (!c.killedInShotFrame) {
    EXPECT_FLOAT_EQ(static_cast<float>(world().timeScale()), 0.02f);
  }
  while (world().clock().realTime < killedAt + 1.1) frame();
  // Any limit between 0.02 and 1 would separate slow motion from normal time.
  EXPECT_EQ(world().timeScale() < 0.5, c.slowOneRealSecondAfterKill);
  EXPECT_TRUE(film().playing());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KillCameraSettingTest,
    ::testing::Values(SettingCase{"Full", SettingManager::kKillCameraFull, false, true},
                      SettingCase{"Short", SettingManager::kKillCameraShort, false, false},
                      SettingCase{"Skip", SettingManager::kKillCameraSkip, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of a skip that kills: with the target moved from x 4 to x 80 after the launch,
// skipping must not invent a hit. The arms come back within the press, and the film gives up the
// screen by the next frame.
TEST_F(KillCameraTest, SkippingABulletThatMissesGivesTheViewBack) {
  fireAtLastEnemy();
  soldiers[2]->setPosition(Vec3(80.f, 0.f, 30.f));  // out of the bullet's line
  frame();
  ASSERT_TRUE(shot->bulletInFlight());
  ASSERT_TRUE(press("skipkillcamera"));
  EXPECT_FALSE(shot->finalKillDone());
  EXPECT_FALSE(shot->killCameraRunning());
  EXPECT_TRUE(gun->activeSelf());
  EXPECT_FALSE(parts.bulletFollowCamera->activeSelf());
  frame();
  EXPECT_FALSE(film().playing());
  EXPECT_FALSE(soldiers[2]->get<CharacterDamage>()->ragdoll());
}

}  // namespace
}  // namespace sniper
