// Enemies against the player: hit-scan kills and the death handling, the
// ragdoll, engagement only once the ranges are raised, and cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/StuckProjectile.h"
#include "FpsTestScene.h"

namespace sniper {
namespace {

class EnemyCombatTest : public test::FpsScene {
 protected:
  // World position of the chest collider's centre at the moment of the call. A soldier that walks
  // or falls leaves it behind, so the tests ask again before each aim.
  Vec3 chestOf(GameObject& s) {
    GameObject& chest = part(s, prefabs::kSoldierChestPath);
    return chest.transformPoint(chest.get<Collider>()->center());
  }
  // 1000 is far beyond the 20 to 30 units at which these tests place soldiers, so distance no
  // longer keeps them from engaging; sight still can.
  void raiseRanges(GameObject& s) {
    auto* ai = s.get<EnemyAI>();
    ai->shootingRange = ai->attackRange = ai->hearingRange = 1000.f;
  }
};

TEST_F(EnemyCombatTest, AliveBodyPartsAreKinematicFleshTargets) {
  GameObject& s = soldier({0, 0, 20});
  frame();
  auto parts = s.get<CharacterDamage>()->bodyParts();
  ASSERT_EQ(parts.size(), 7u);
  for (RigidBody* p : parts) {
    EXPECT_TRUE(p->isKinematic()) << p->object().name();
    EXPECT_TRUE(p->object().compareTag("Flesh"));
  }
  RaycastHit hit;
  // The ray runs from the eye towards the chest and has to meet the chest first, with no other
  // collider in front, although the body is still kinematic.
  ASSERT_TRUE(engine.service<PhysicsWorld>().raycast(player->eyePosition(),
                                                     chestOf(s) - player->eyePosition(), hit));
  EXPECT_EQ(hit.object()->name(), "Chest");
  EXPECT_TRUE(hit.rigidBody()->isKinematic());
}

TEST_F(EnemyCombatTest, RifleShotKillsAndTheDeathEnablesTheCorpseRemoverOnce) {
  // The stay time is given to the soldier, not to the remover. Finding 4.5 on the remover later
  // shows that the death handed it over.
  GameObject& s = soldier({0, 0, 20}, {.bodyStayTime = 4.5f});
  auto& damage = *s.get<CharacterDamage>();
  auto& remover = *s.get<test::TestCorpseRemover>();
  MeshRenderer& chestMesh = *part(s, prefabs::kSoldierChestPath).getInChildren<MeshRenderer>();
  // A copy, not a reference, because the death changes the renderer's own colour and the two are
  // compared below.
  const Color alive = chestMesh.color;
  EXPECT_GT(chestMesh.rim, 0.f);
  frame();
  player->lookAt(chestOf(s));
  in->fireHold = true;
  frame();
  in->fireHold = false;
  EXPECT_TRUE(damage.dead());
  EXPECT_TRUE(damage.ragdoll());
  EXPECT_TRUE(remover.enabled());
  EXPECT_FLOAT_EQ(remover.stayTime, 4.5f);
  EXPECT_FALSE(s.get<NpcAttack>()->enabled());
  for (RigidBody* p : damage.bodyParts()) EXPECT_FALSE(p->isKinematic());
  auto stuck = s.getAllInChildren<StuckProjectile>(true);
  ASSERT_EQ(stuck.size(), 1u) << "the bullet stays in the chest";
  EXPECT_EQ(stuck[0]->object().parent()->name(), "Chest");
  // A bullet's size, not the 2-unit capsule mesh at full scale.
  const Vec3 drawn = stuck[0]->object().lossyScale() * Vec3(1.f, 2.f, 1.f);
  // The mesh is 1 wide and 2 high, so a scale of 0.01 would draw 0.01 by 0.02 by 0.01, inside both
  // limits.
  EXPECT_LE(std::max({drawn.x, drawn.y, drawn.z}), 0.05f);
  EXPECT_GE(std::min({drawn.x, drawn.y, drawn.z}), 0.005f);
  // The dead body darkens and loses its rim of light.
  EXPECT_LT(chestMesh.color.r, alive.r * 0.8f);
  EXPECT_FLOAT_EQ(chestMesh.rim, 0.f);
  EXPECT_EQ(player->hitsLanded(), 1);
  EXPECT_EQ(player->killsLanded(), 1);

  // More shots into the dead body and another kill call: still one death.
  frames(2);
  // The ragdoll has been falling for a few frames, so the chest is no longer where the first shot
  // met it.
  player->lookAt(chestOf(s));
  const Weapon& rifle = *player->activeWeapon();
  in->fireHold = true;
  // The trigger is held for one interval and a little more: long enough to outlast the wait left
  // from the first shot, too short for a third. That gives the two shots expected below.
  seconds(rifle.fireInterval + 0.05);
  in->fireHold = false;
  damage.die();
  frames(2);
  EXPECT_EQ(rifle.shotsFired(), 2);
  EXPECT_EQ(player->hitsLanded(), 1) << "a dead body is no hit";
  EXPECT_EQ(damage.corpseRemoversEnabled(), 1);
  EXPECT_EQ(remover.starts, 1);

  // Release has to undo everything that tied the bullet to the body: the parent, the kinematic
  // state and the trigger collider. Only then can it fall and land as an object of its own.
  stuck[0]->release();
  EXPECT_EQ(stuck[0]->object().parent(), nullptr);
  EXPECT_TRUE(stuck[0]->falling);
  EXPECT_TRUE(stuck[0]->object().compareTag("Usable"));
  EXPECT_FALSE(stuck[0]->object().get<RigidBody>()->isKinematic());
  EXPECT_FALSE(stuck[0]->object().get<Collider>()->isTrigger());
}

TEST_F(EnemyCombatTest, TheSwayedSightAimedAtAFarChestStillHitsItATenthOfASecondLater) {
  // The best rifle's scope at its narrowest, a soldier at the last mission's range.
  GameObject& s = soldier({0, 0, 240});
  // Enough health to outlive the whole magazine. A soldier killed by the first shot would fall,
  // and hits on a dead body are not counted.
  s.get<CharacterDamage>()->health = 1000.f;
  frame();
  ASSERT_NE(player->activeWeapon(), nullptr);
  Weapon& rifle = *player->activeWeapon();
  rifle.sway = 0.18f;
  rifle.maxMagnification = 12.f;
  pulse(&PlayerInputFields::zoomHold);
  player->setMagnification(12.f);
  seconds(1.5);  // the drift has grown to its full size
  const Vec2 drift = camera().object().get<CameraControl>()->aimOffset();
  ASSERT_GT(glm::length(drift), 0.01f) << "the scope drifts";
  for (int shot = 0; shot < rifle.magazineSize; ++shot) {
    // The drift keeps moving, so the aim is taken afresh for each shot. lookAt has to allow for
    // the current drift, since viewDirection includes it.
    player->lookAt(chestOf(s));
    // The sight itself rests on the chest, not the unswayed view.
    const Vec3 toChest = glm::normalize(chestOf(s) - player->eyePosition());
    EXPECT_GT(glm::dot(player->viewDirection(), toChest), std::cos(glm::radians(0.005f)));
    // Six frames of 1/60 s let the sight drift on for the tenth of a second before the trigger is
    // pulled.
    frames(6);
    in->fireHold = true;
    frame();
    in->fireHold = false;
    EXPECT_EQ(player->hitsLanded(), shot + 1) << "shot " << shot;
    // The next press must not fall within the rifle's interval, or the count would lag behind the
    // loop.
    seconds(rifle.fireInterval);
  }
}

TEST_F(EnemyCombatTest, CorpseRemoverAlreadyOnIsLeftAlone) {
  GameObject& s = soldier({0, 0, 20});
  frame();
  auto& remover = *s.get<test::TestCorpseRemover>();
  // The body goes limp without any damage and the remover is switched on by hand, so the remover
  // has started once before the death comes.
  s.get<CharacterDamage>()->setRagdoll(true);  // the final shot's way
  remover.setEnabled(true);
  frame();
  s.get<CharacterDamage>()->applyDamage(500.f, {}, {0, 0, 1});
  frame();
  EXPECT_EQ(remover.starts, 1);
  // Death hands over the stay time only to a remover it enables itself, so this one keeps its -1
  // and the count stays 0.
  EXPECT_FLOAT_EQ(remover.stayTime, -1.f);
  EXPECT_EQ(s.get<CharacterDamage>()->corpseRemoversEnabled(), 0);
}

TEST_F(EnemyCombatTest, RagdollGoesLimpInOnePieceAndAnImpulseThrowsIt) {
  GameObject& limp = soldier({-3, 0, 10});
  GameObject& thrown = soldier({3, 0, 10});
  frame();
  auto& physics = engine.service<PhysicsWorld>();
  limp.get<CharacterDamage>()->setRagdoll(true);
  // Seven body parts joined in a tree need six joints. The count covers the whole physics world,
  // and only one body is limp so far.
  EXPECT_EQ(physics.jointCount(), 6u);
  EXPECT_FALSE(limp.get<Animator>()->enabled()) << "the animation stops";
  GameObject& pelvis = part(limp, "Pelvis");
  GameObject& head = part(limp, "Pelvis/Chest/Head");
  const float pelvisStart = pelvis.position().y;
  // The length of the neck before the fall; it is compared again after two seconds to show that
  // the joints did not stretch or part.
  const float neck = distance(head.position(), part(limp, "Pelvis/Chest").position());

  thrown.get<CharacterDamage>()->setRagdoll(true);
  GameObject& chest = part(thrown, "Pelvis/Chest");
  const float chestStartX = chest.position().x;
  // An impulse moves only a dynamic body, so the ragdoll has to be on first.
  chest.get<RigidBody>()->addImpulse({400.f, 150.f, 0.f});
  seconds(2.0);

  EXPECT_LT(pelvis.position().y, pelvisStart - 0.5f) << "falls down";
  EXPECT_GT(pelvis.position().y, -0.2f) << "lies on the ground";
  EXPECT_NEAR(distance(head.position(), part(limp, "Pelvis/Chest").position()), neck, 0.1f)
      << "the joints hold the body together";
  EXPECT_GT(chest.position().x, chestStartX + 2.f);
  EXPECT_LT(distance(part(thrown, "Pelvis/Chest/Head").position(), chest.position()), 0.8f);

  limp.get<CharacterDamage>()->setRagdoll(false);
  // With both bodies limp there were twelve joints; switching one back must remove its own six and
  // no others.
  EXPECT_EQ(physics.jointCount(), 6u) << "only the thrown body keeps its joints";
  EXPECT_TRUE(pelvis.get<RigidBody>()->isKinematic());
}

TEST_F(EnemyCombatTest, SoldiersEngageOnlyOnceTheirRangesAreRaised) {
  GameObject& s = soldier({0, 0, 30}, {.inaccuracy = 0.f});
  // The control soldier. He stands about 30 units off with ranges of 5 and 10 that are never
  // raised, so he must stay silent while his neighbour attacks.
  GameObject& near = soldier({4, 0, 30}, {.inaccuracy = 0.f, .shootingRange = 5.f,
                                          .attackRange = 5.f, .hearingRange = 10.f});
  frame();
  auto& attack = *s.get<NpcAttack>();
  seconds(3.0);
  // The player fires into the ground: heard by nobody this far away.
  player->setView(0.f, 60.f);
  in->fireHold = true;
  frame();
  in->fireHold = false;
  seconds(3.0);
  EXPECT_EQ(attack.shotsFired(), 0);
  EXPECT_EQ(near.get<NpcAttack>()->shotsFired(), 0);
  EXPECT_EQ(s.get<EnemyAI>()->state(), EnemyAI::State::Idle);
  EXPECT_FLOAT_EQ(player->health, 100.f);

  raiseRanges(s);
  // The counter runs from the spawn, so only the difference belongs to the five seconds measured.
  // The limit of 21 is four checks a second, plus one for where the period happens to start.
  const int checksBefore = s.get<EnemyAI>()->sightChecks();
  seconds(5.0);
  EXPECT_EQ(s.get<EnemyAI>()->state(), EnemyAI::State::Attacking);
  EXPECT_GE(attack.shotsFired(), 2);
  EXPECT_EQ(attack.hits(), attack.shotsFired()) << "a precise soldier in plain sight";
  EXPECT_LT(player->health, 100.f);
  EXPECT_LE(s.get<EnemyAI>()->sightChecks() - checksBefore, 21) << "sight checks are throttled";
  EXPECT_EQ(near.get<NpcAttack>()->shotsFired(), 0);
  // Each shot flashes at the muzzle, bright and big enough to catch the eye
  // through the scope, and the hurt points back at the shooter.
  EXPECT_TRUE(player->lastHurtHasSource());
  EXPECT_LT(distance(player->lastHurtFrom(), s.position()), 2.f);
  GameObject* flash = attack.muzzleFlash.get();
  ASSERT_NE(flash, nullptr);
  bool flashed = false;
  // The flash is on only briefly, so it is looked for after every frame, for up to 200 frames or a
  // little over three seconds, instead of at one fixed moment.
  for (int i = 0; i < 200 && !flashed; ++i) {
    frame();
    flashed = flash->activeInHierarchy();
  }
  EXPECT_TRUE(flashed);
  EXPECT_GE(flash->lossyScale().x, 0.3f);
  EXPECT_FLOAT_EQ(flash->get<MeshRenderer>()->emission, 1.f);

  // Disarmed again (as before the final shot): no more shots.
  auto* ai = s.get<EnemyAI>();
  ai->shootingRange = ai->attackRange = ai->hearingRange = 0.f;
  const int shots = attack.shotsFired();
  seconds(3.0);
  EXPECT_EQ(attack.shotsFired(), shots);
}

TEST_F(EnemyCombatTest, CrouchingBehindCoverStopsTheHits) {
  // Centre height 0.6 and size 1.2 make the cover reach from the ground to 1.2: below a standing
  // player's eyes, above a crouching one's.
  buildCover(world(), {0.f, 0.6f, 1.2f}, {2.f, 1.2f, 0.4f});
  // Damage of 1 keeps the player alive through the whole test. At two shots a second, four seconds
  // leave room for the four hits even after the time needed to notice him.
  GameObject& s = soldier({0, 0, 25}, {.damage = 1.f, .inaccuracy = 0.f, .fireInterval = 0.5f});
  raiseRanges(s);
  seconds(4.0);
  auto& attack = *s.get<NpcAttack>();
  const int standingHits = attack.hits();
  EXPECT_GE(standingHits, 4) << "standing, the head is above the cover";

  pulse(&PlayerInputFields::crouchHold);
  seconds(1.0);  // the eyes go down; the soldier's next sight checks fail
  // The counts are taken after the crouch has settled, so shots fired while the eyes were going
  // down do not matter. One later shot is still allowed, but no hit.
  const int hitsBefore = attack.hits(), shotsBefore = attack.shotsFired();
  const float health = player->health;
  seconds(4.0);
  EXPECT_EQ(attack.hits(), hitsBefore);
  EXPECT_FLOAT_EQ(player->health, health);
  EXPECT_FALSE(s.get<EnemyAI>()->seesPlayer());
  EXPECT_LE(attack.shotsFired() - shotsBefore, 1);
}

TEST_F(EnemyCombatTest, AGroupAlertedTogetherSpreadsItsFirstShotsOverTheSightInterval) {
  std::vector<GameObject*> group;
  for (int i = 0; i < 8; ++i)
    group.push_back(&soldier({-14.f + 4.f * static_cast<float>(i), 0.f, 30.f},
                             {.damage = 1.f, .inaccuracy = 0.f}));
  seconds(2.0);  // long after the soldiers drew their moments to look
  // All eight are raised between the same two frames, so without a spread their first shots would
  // fall together.
  for (GameObject* s : group) raiseRanges(*s);
  std::set<std::uint64_t> framesWithShots;
  for (int f = 0; f < 30; ++f) {
    int shots = 0;
    for (GameObject* s : group) shots += s->get<NpcAttack>()->shotsFired();
    frame();
    int after = 0;
    for (GameObject* s : group) after += s->get<NpcAttack>()->shotsFired();
    // The set holds frame numbers, so several shots in one frame count once. A single volley would
    // leave one entry; eight soldiers must fill at least four.
    if (after > shots) framesWithShots.insert(engine.clock().frameCount);
  }
  int fired = 0;
  // The comparison binds before the addition, so this counts soldiers who have fired, not shots.
  for (GameObject* s : group) fired += s->get<NpcAttack>()->shotsFired() > 0;
  EXPECT_EQ(fired, 8);
  EXPECT_GE(framesWithShots.size(), 4u) << "not one volley in a single frame";
}

TEST_F(EnemyCombatTest, AnAlertedSoldierOutOfSightWalksOnUntilHeSeesThePlayer) {
  // The wall is 3 wide at z = 10, so for a player near the origin it hides about 4.5 units to
  // either side at z = 30. The patrol to x = 12 leads out of that.
  buildCover(world(), {0.f, 1.4f, 10.f}, {3.f, 2.8f, 0.5f});
  GameObject& s = soldier({0, 0, 30}, {.inaccuracy = 0.f, .patrol = {{0, 0, 30}, {12, 0, 30}}});
  frame();
  raiseRanges(s);
  // A shot into the ground: heard behind the wall, where he cannot see.
  player->setView(0.f, 60.f);
  pulse(&PlayerInputFields::fireHold);
  seconds(1.0);
  EXPECT_FALSE(s.get<EnemyAI>()->seesPlayer());
  seconds(12.0);
  EXPECT_GT(s.position().x, 3.f) << "left the wall's shadow";
  EXPECT_GT(s.get<NpcAttack>()->shotsFired(), 0);
  EXPECT_EQ(s.get<EnemyAI>()->state(), EnemyAI::State::Attacking);
}

}  // namespace
}  // namespace sniper
