// The real mission scene: both names, the table it is built from (30
// missions, totals equal to the soldiers, harder as they go), its wiring,
// every soldier visible from the vantage point, out-of-range saved values,
// a bad table, and a mission won by killing its soldiers.
#include "content/MissionScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "level/GamePlay.h"
#include "level/InputControl.h"
#include "level/RemoveBody.h"
#include "level/changeactiveenimiesbehaviour.h"
#include "platform/physics/Physics.h"
#include "platform/render/LiveCamera.h"
#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneRegistry.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/NpcAttack.h"
#include "settings/SettingManager.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Tests call play first: it loads the scene for one mission and sets gp, which soldiersOf and many
// of the checks then read.
class MissionSceneTest : public test::SceneFixture {
 protected:
  // The level is stored before the load because the scene picks its mission from the save. The
  // frame afterwards lets the scripts start, and gp is looked up anew since every load builds
  // another GamePlay. A failed ASSERT here ends only this helper, not the calling test.
  void play(int level) {
    store().setInt(keys::levelvalue1, level);
    ASSERT_TRUE(load(scenes::gameplay));
    frame();
    gp = world().findFirst<GamePlay>();
    ASSERT_NE(gp, nullptr);
  }
  // Levels count from 1 and the children of levelEnimies from 0, so mission 21 is child 20.
  // Passing 0 or a level above the child count is not handled here.
  std::vector<CharacterDamage*> soldiersOf(int level) {
    return gp->levelEnimies->child(level - 1)->getAllInChildren<CharacterDamage>(true);
  }
  // Counts attempts to open the win screen whether or not that scene is registered in this test
  // binary. If it is, the load requests are counted; if not, the world logs one line for each
  // refused request and those lines are counted instead.
  std::size_t winRequests() {
    if (SceneRegistry::has(scenes::winscene)) {
      std::size_t n = 0;
      for (auto& s : world().loadRequests()) n += s == scenes::winscene;
      return n;
    }
    return log().countSince(0, "scene 'winscene' is not registered");
  }
  GamePlay* gp = nullptr;
};

// Checks the real table as data, with no scene built. Sizes are asserted before the loops, since
// the loops index missions and environments directly.
TEST(MissionTableTest, ThirtyMissionsThatGetHarder) {
  Log log;
  const MissionTable table = loadMissionTable(missionTablePath(), log);
  ASSERT_TRUE(table.ok);
  EXPECT_EQ(log.countSince(0, "mission table"), 0u);
  ASSERT_EQ(table.missions.size(), 30u);
  ASSERT_EQ(table.environments.size(), 4u);
  EXPECT_GE(table.ambient.size(), 2u);
  // First and last mission of each environment, both inclusive. The bands join without gaps: 10 +
  // 5 + 5 + 10 makes the 30 missions.
  const int bands[4][2] = {{1, 10}, {11, 15}, {16, 20}, {21, 30}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table.environments[i].firstLevel, bands[i][0]);
    EXPECT_EQ(table.environments[i].lastLevel, bands[i][1]);
  }

  // Per five missions: more enemies, farther away, behind more cover.
  double lastDistance = 0.0, lastCover = -1.0;
  int lastTotal = 0;
  // Compares six blocks of five missions. The comparison is strict, so lastCover starts at -1 to
  // let a first block with no cover at all pass, while lastDistance can start at 0.
  for (int first = 0; first < 30; first += 5) {
    double distance = 0.0, cover = 0.0;
    int soldiers = 0;
    for (int i = first; i < first + 5; ++i) {
      const Mission& m = table.missions[i];
      EXPECT_EQ(m.level, i + 1);
      EXPECT_EQ(m.total, static_cast<int>(m.soldiers.size()));
      // A mission may have as many soldiers as the one before it but never fewer. This runs across
      // block borders too, because lastTotal is not reset.
      EXPECT_GE(m.total, lastTotal) << "mission " << m.level;
      EXPECT_FALSE(m.task.empty());
      lastTotal = m.total;
      // Distances are summed over soldiers and divided by their number after the loop, so a
      // mission with more soldiers weighs more. Cover is a ratio per mission, summed without
      // dividing; blocks are all five missions long, so the sums compare fairly.
      for (const auto& s : m.soldiers) distance += glm::length(s.position - m.vantage);
      soldiers += m.total;
      cover += static_cast<double>(m.cover.size()) / m.total;
    }
    distance /= soldiers;
    EXPECT_GT(distance, lastDistance) << "missions from " << first + 1;
    EXPECT_GT(cover, lastCover) << "missions from " << first + 1;
    lastDistance = distance;
    lastCover = cover;
  }
  // The checks above would accept the same total in all thirty missions; this one demands real
  // growth.
  EXPECT_GT(table.missions[29].total, table.missions[0].total);
}

TEST(MissionTableTest, BadTablesAreReportedAndNeverCrash) {
  const auto file = std::filesystem::temp_directory_path() / "sniper-missions-test.json";
  struct Case {
    const char* text;
    std::size_t missions;
    const char* logged;
  };
  // In the last table the first mission claims 5 soldiers but lists 1, so its total becomes 1. Its
  // first squad is led by soldier 0 and names 0 again and 4, which is out of range, so no members
  // remain. The second squad's captain, 3, does not exist. The mission numbered 3 breaks the
  // sequence after 1 and is dropped, leaving one mission.
  const Case cases[] = {
      {"{ not json", 0, "is malformed"},
      {R"({"ambient": [], "environments": []})", 0, "'missions' is missing or not a list"},
      {R"({"ambient": [], "environments": [], "missions": [
          {"level": 1, "task": "t", "total": 5, "vantage": {"position": [0, 6, 0]}, "enemy": {},
           "soldiers": [{"position": [0, 0, 30]}], "cover": [],
           "squads": [{"captain": 0, "members": [0, 4]}, {"captain": 3, "members": [0]}]},
          {"level": 3, "task": "t", "total": 0, "vantage": {"position": [0, 6, 0]}, "enemy": {},
           "soldiers": [], "cover": []}]})",
       1, "has total 5 but 1 soldiers"},
  };
  for (const auto& c : cases) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(file) << c.text;
    Log log;
    const MissionTable table = loadMissionTable(file, log);
    EXPECT_EQ(table.missions.size(), c.missions) << c.text;
    // Each table gets a fresh Log, so a count of exactly 1 means the fault was reported, and not
    // repeated.
    EXPECT_EQ(log.countSince(0, c.logged), 1u) << c.text;
    if (!table.missions.empty()) {
      EXPECT_EQ(table.missions[0].total, 1);
      // A squad led from outside the soldier list is left out; a kept one
      // loses the members it names twice or out of range.
      ASSERT_EQ(table.missions[0].squads.size(), 1u);
      EXPECT_TRUE(table.missions[0].squads[0].members.empty());
      EXPECT_EQ(log.countSince(0, "mission 1 has a squad led by soldier 3 of 1"), 1u);
      EXPECT_EQ(log.countSince(0, "mission 3 follows mission 1"), 1u);
    }
  }
  // With the file deleted, the same path now serves as the case of a table that cannot be opened,
  // where ok must be false.
  std::filesystem::remove(file);
  Log log;
  EXPECT_FALSE(loadMissionTable(file, log).ok);
  EXPECT_EQ(log.countSince(0, "cannot be read"), 1u);
}

// Mission 21 with its squad captain (the last soldier) taken out of the
// table: the mission scene builds, plays and counts the soldiers it has.
TEST_F(MissionSceneTest, ASquadWhoseCaptainIsGoneStillBuildsTheMission) {
  // The untouched table is read first, with a log of its own, to learn how many soldiers to expect
  // once one is removed.
  Log readLog;
  const auto real = loadMissionTable(missionTablePath(), readLog);
  ASSERT_TRUE(real.ok);
  std::ifstream in(missionTablePath());
  nlohmann::json table = nlohmann::json::parse(in);
  for (auto& m : table.at("missions"))
    if (m.at("level") == 21) {
      ASSERT_FALSE(m.at("squads").empty());
      // The total is lowered along with the list, so the squad's lost captain is the only fault in
      // the table and a count mismatch does not blur the result.
      m.at("soldiers").erase(m.at("soldiers").size() - 1);
      m.at("total") = m.at("soldiers").size();
    }
  const auto dir = std::filesystem::temp_directory_path() / "sniper-squad-test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "missions.json") << table.dump();
  // The old value is copied into a string at once, because the pointer from getenv may stop being
  // valid when setenv changes the same variable.
  const char* old = std::getenv("SNIPER_DATA_DIR");
  const std::string saved = old ? old : "";
  ::setenv("SNIPER_DATA_DIR", dir.c_str(), 1);
  // The scene reads its table while loading, so the variable has to be set before this call and
  // can be restored straight after. An ASSERT failing inside play returns here, so the restore and
  // the clean-up still run and later tests see the usual data.
  play(21);
  if (old) ::setenv("SNIPER_DATA_DIR", saved.c_str(), 1); else ::unsetenv("SNIPER_DATA_DIR");
  std::filesystem::remove_all(dir);

  EXPECT_EQ(log().countSince(0, "mission 21 has a squad led by soldier"), 1u);
  // Index 20 is mission 21, and the one subtracted is the removed captain.
  const int soldiers = static_cast<int>(real.missions[20].soldiers.size()) - 1;
  EXPECT_EQ(gp->Totalenimies->text, std::to_string(soldiers));
  EXPECT_EQ(static_cast<int>(soldiersOf(21).size()), soldiers);
  // A second of play must neither win nor lose the mission, either of which would leave the scene.
  seconds(1.0);
  EXPECT_EQ(world().activeSceneName(), scenes::gameplay);
}

// One field of a good mission spoilt at a time: the error names the mission
// and the field, the field takes a safe value, and the mission still plays.
TEST(MissionTableTest, BadFieldsAreNamedAndTakeSafeValues) {
  // The process id keeps test processes running side by side from overwriting each other's table.
  const auto file = std::filesystem::temp_directory_path() /
                    ("sniper-missions-fields-" + std::to_string(::getpid()) + ".json");
  struct Case {
    const char* field;    // replaced in the mission below
    const char* value;
    const char* logged;
    std::function<bool(const Mission&)> safe;
  };
  // A default Mission supplies the expected fallbacks, so the cases for health, fire interval and
  // damage need not repeat them. The lambdas capture it by reference, so it has to outlive the
  // cases.
  const Mission usual;
  const Case cases[] = {
      {"HEALTH", "1e30", "mission 1, enemy.health: 1e+30 is outside 1..10000; using 100",
       [&](const Mission& m) { return m.health == usual.health; }},
      {"HEALTH", "\"tough\"", "mission 1, enemy.health: \"tough\" is not a number",
       [&](const Mission& m) { return m.health == usual.health; }},
      {"FIRE", "0", "mission 1, enemy.fireInterval: 0 is outside 0.1..60",
       [&](const Mission& m) { return m.fireInterval == usual.fireInterval; }},
      {"FIRE", "1e300", "mission 1, enemy.fireInterval",
       [&](const Mission& m) { return m.fireInterval == usual.fireInterval; }},
      {"DAMAGE", "-3", "mission 1, enemy.damage: -3 is outside 0..100",
       [&](const Mission& m) { return m.damage == usual.damage; }},
      {"VANTAGE", "[0, 6]", "mission 1, vantage.position: [0,6] is not three numbers",
       [](const Mission& m) { return m.vantage == Vec3(0.f, 6.f, 18.f); }},
      {"VANTAGE", "[0, 6, 1e9]", "mission 1, vantage.position: [0,6,1000000000.0] has a coordinate outside -5000..5000",
       [](const Mission& m) { return m.vantage == Vec3(0.f, 6.f, 18.f); }},
      {"SOLDIER", "[0, \"x\", 30]", "mission 1, soldiers[1].position",
       [](const Mission& m) {
         // Left out, and the squad that named soldier 2 now names it as 1.
         return m.soldiers.size() == 2 && m.total == 2 && m.squads.size() == 1 &&
                m.squads[0].captain == 0 && m.squads[0].members == std::vector<int>{1};
       }},
      {"TOTAL", "\"three\"", "mission 1, total: \"three\" is not a whole number",
       [](const Mission& m) { return m.total == 3; }},
  };
  // The words in capitals are placeholders. Three soldiers with a squad of captain 0 and member 2
  // make a dropped middle soldier visible: the member's index must shift from 2 to 1.
  const std::string good = R"({"ambient": [[1, 1, 1]], "environments": [], "missions": [
      {"level": 1, "task": "t", "total": TOTAL, "vantage": {"position": VANTAGE, "yaw": 0},
       "enemy": {"damage": DAMAGE, "inaccuracy": 0.5, "fireInterval": FIRE, "health": HEALTH},
       "soldiers": [{"position": [0, 0, 30]}, {"position": SOLDIER}, {"position": [5, 0, 30]}],
       "cover": [], "squads": [{"captain": 0, "members": [2]}]}]})";
  // Valid values for every placeholder. The good health of 120 differs from the fallback of 100,
  // so a spoilt health that falls back can be told from one left as it was.
  const std::map<std::string, std::string> fine = {{"TOTAL", "3"}, {"VANTAGE", "[0, 6, 18]"},
                                                   {"DAMAGE", "8"}, {"FIRE", "2"},
                                                   {"HEALTH", "120"}, {"SOLDIER", "[1, 0, 30]"}};
  for (const Case& c : cases) {
    std::string text = good;
    for (const auto& [field, value] : fine) {
      // Only the field named by the case gets the bad value. The search is case-sensitive and
      // replaces the first match, so a placeholder must appear once and no value may contain
      // another placeholder's name.
      const std::string use = field == c.field ? c.value : value;
      text.replace(text.find(field), field.size(), use);
    }
    std::ofstream(file) << text;
    Log log;
    const MissionTable table = loadMissionTable(file, log);
    // The mission must survive its bad field, and the checks below read missions[0], so this has
    // to stop the test if the list is empty.
    ASSERT_EQ(table.missions.size(), 1u) << c.field << " " << c.value;
    EXPECT_TRUE(log.containsSince(0, c.logged, LogChannel::Error)) << c.field << " " << c.value;
    EXPECT_TRUE(c.safe(table.missions[0])) << c.field << " " << c.value;
    // One table of one mission is also the wrong length.
    EXPECT_TRUE(log.containsSince(0, "holds 1 playable missions, not 30", LogChannel::Error));
  }
  std::filesystem::remove(file);
}

TEST_F(MissionSceneTest, BothNamesBuildTheMissionScene) {
  ASSERT_TRUE(load(scenes::gameplay));
  // The count is taken before the second load. Equal numbers mean both names build the same
  // amount, and that objects of the first scene are not left in the world beside the second.
  const std::size_t objects = world().objectCount();
  ASSERT_TRUE(load(scenes::Gameplay));
  EXPECT_EQ(world().objectCount(), objects);
  EXPECT_NE(world().findFirst<GamePlay>(), nullptr);
}

TEST_F(MissionSceneTest, TheSavedLookSensitivityReachesThePlayer) {
  // The setting is saved before the scene loads, so this covers the path from the save to the
  // player, not a change made during play.
  SettingManager::SetSensitivityValue_PF(engine, 2.5f);
  play(1);
  auto* fps = world().findFirst<FpsPlayer>();
  ASSERT_NE(fps, nullptr);
  EXPECT_FLOAT_EQ(fps->lookSensitivity, 2.5f);
}

// Checks references and list lengths that the mission scripts index by level, character or
// environment; a list that is one short would only show up in the last mission or the last
// character.
TEST_F(MissionSceneTest, TheAuthorsReferencesAreAllSet) {
  play(1);
  EXPECT_EQ(gp->shootbutton.size(), 2u);
  for (const auto& b : gp->shootbutton) EXPECT_TRUE(b);
  EXPECT_EQ(gp->charactermodels.size(), 8u);
  for (const auto& m : gp->charactermodels) ASSERT_TRUE(m);
  EXPECT_EQ(gp->environment.size(), 4u);
  EXPECT_EQ(gp->Skyboxes.size(), 4u);
  EXPECT_GE(gp->Color.size(), 2u);
  EXPECT_EQ(gp->taskstring.size(), 30u);
  EXPECT_EQ(gp->totalenimiesvalue.size(), 30u);
  EXPECT_EQ(gp->levelEnimies->childCount(), 30u);
  EXPECT_EQ(gp->transformingcubes->childCount(), 30u);
  EXPECT_TRUE(gp->recticle && gp->enimiesbehaviourchanger && gp->Playercamera && gp->pausedialog &&
              gp->player && gp->tasktext && gp->Killedenimies && gp->Totalenimies && gp->source);
  EXPECT_FALSE(gp->btnsound.empty());
  EXPECT_NE(gp->enimiesbehaviourchanger->get<changeactiveenimiesbehaviour>(), nullptr);
  EXPECT_NE(world().findFirst<SceneLoader>(), nullptr);
  auto* input = world().findFirst<InputControl>();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->cam && input->zoomimage);
  // The input hub has to sit on the very object GamePlay treats as the player, not on a child or a
  // separate object.
  EXPECT_EQ(&input->object(), gp->player.get());
  // The order of the two buttons matters, as they are told apart by index: Fire is 0 and shoot is
  // 1.
  EXPECT_EQ(gp->shootbutton[0].get(), find("Canvas/Controls/Fire"));
  EXPECT_EQ(gp->shootbutton[1].get(), find("Canvas/Controls/shoot"));
  for (const char* name : {"Reload", "Zoom", "Crouch"})
    EXPECT_NE(find(std::string("Canvas/Controls/") + name), nullptr) << name;

  // Every soldier carries its corpse remover, switched off until its death.
  for (int level = 1; level <= 30; ++level)
    for (auto* soldier : soldiersOf(level)) {
      auto* remover = soldier->object().get<RemoveBody>();
      ASSERT_NE(remover, nullptr);
      EXPECT_FALSE(remover->enabled());
      EXPECT_TRUE(remover->Killcoincollected);
    }
}

TEST_F(MissionSceneTest, TheButtonsReachTheirOperations) {
  play(1);
  // The ASSERTs return from the lambda alone, so a missing button is reported and the test moves
  // on to its next check.
  auto click = [&](const char* path) {
    GameObject* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->get<Button>()->click()) << path;
  };
  click("Canvas/PauseButton");
  EXPECT_EQ(world().timeScale(), 0.0);
  click("Canvas/Pause/Resume");
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_FALSE(gp->pausedialog->activeSelf());
  auto* input = world().findFirst<InputControl>();
  // No frame runs between the click and the check, so the operation has to act during the click
  // itself. One click leaves the hold flag on.
  click("Canvas/Controls/Zoom");
  EXPECT_TRUE(input->zoomHold);
  click("Canvas/Controls/Crouch");
  EXPECT_TRUE(input->crouchHold);
}

// The low-health power goes through the level controller's behaviour
// changer, which the scene must have built before the offer was wired.
TEST_F(MissionSceneTest, UsingThePowerCalmsTheEnemies) {
  play(1);
  // Gets past the intro, by the end of which the player's own camera is live, before any damage is
  // dealt.
  seconds(3.5);
  auto* player = gp->player->get<FpsPlayer>();
  // A hit of 75 takes the player low enough for the power to be offered; the frame gives the offer
  // time to appear.
  player->applyDamage(75.f);
  frame();
  ASSERT_TRUE(find("Canvas/PowerOffer")->activeInHierarchy());
  ASSERT_TRUE(find("Canvas/PowerOffer/UsePower")->get<Button>()->click());
  frame();
  // Using the power switches on the behaviour changer's object, and with it the damage of every
  // attack in the scene drops to 0.
  EXPECT_TRUE(gp->enimiesbehaviourchanger->activeInHierarchy());
  const auto attacks = world().findAll<NpcAttack>();
  // Without this an empty list would let the loop below pass having checked nothing.
  ASSERT_FALSE(attacks.empty());
  for (NpcAttack* attack : attacks) EXPECT_EQ(attack->damage, 0.f);
}

// Casts a ray from the player's eye to the chest and head of each soldier, in all thirty missions.
// Moving a piece of cover, a soldier or a vantage point in the table can fail it.
TEST_F(MissionSceneTest, EverySoldierCanBeSeenFromItsVantagePoint) {
  for (int level = 1; level <= 30; ++level) {
    SCOPED_TRACE("mission " + std::to_string(level));
    play(level);
    auto& physics = engine.service<PhysicsWorld>();
    // Brings the colliders to where the scene's objects now stand; rays cast before that could
    // test outdated positions.
    physics.syncTransforms();
    auto* player = gp->player->get<FpsPlayer>();
    ASSERT_NE(player, nullptr);
    const Vec3 eye = player->eyePosition();
    const auto soldiers = soldiersOf(level);
    // Ties the soldiers found to the mission's declared total, so the loop cannot quietly skip
    // some.
    ASSERT_EQ(static_cast<int>(soldiers.size()), *gp->levelTotal());
    for (auto* soldier : soldiers) {
      GameObject* chest = soldier->object().findChild("Pelvis")->findChild("Chest");
      for (GameObject* part : {chest, chest->findChild("Head")}) {
        // The collider's centre is in the part's own space, so it is transformed to world space
        // before the direction is taken.
        const Vec3 aim = part->transformPoint(part->get<Collider>()->center());
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast(eye, glm::normalize(aim - eye), hit));
        GameObject* hitObject = hit.object();
        // Hitting any part of the same soldier counts, for instance an arm in front of the chest,
        // because the search climbs to the owning CharacterDamage. Cover yields null and another
        // soldier a different pointer, and both fail with the blocker's path.
        EXPECT_EQ(hitObject ? hitObject->getInParent<CharacterDamage>() : nullptr, soldier)
            << soldier->object().name() << "/" << part->name() << " hidden by "
            << (hitObject ? hitObject->path() : "nothing");
      }
    }
  }
}

TEST_F(MissionSceneTest, ThePlayerStartsOnThePerchFacingTheEnemiesUnderTheIntroCamera) {
  for (int level : {1, 13, 30}) {
    SCOPED_TRACE("mission " + std::to_string(level));
    play(level);
    GameObject* point = gp->transformingcubes->child(level - 1);
    auto* player = gp->player->get<FpsPlayer>();
    EXPECT_EQ(gp->player->position(), point->position());
    Vec3 centre(0.f);
    const auto soldiers = soldiersOf(level);
    // Adds each soldier's share of the average, so centre ends as the mean position of the squad.
    for (auto* s : soldiers) centre += s->object().position() / float(soldiers.size());
    // Both vectors have unit length, so 0.9 allows the view to be about 26 degrees off the centre
    // of the enemies.
    EXPECT_GT(glm::dot(player->viewDirection(), glm::normalize(centre - player->eyePosition())), 0.9f);
    // The intro camera looks straight down on the player's perch.
    GameObject* intro = gp->Playercamera.get();
    EXPECT_NEAR(intro->forward().y, -1.f, 1e-3f);
    EXPECT_NEAR(intro->position().x, point->position().x, 1e-3f);
    EXPECT_NEAR(intro->position().z, point->position().z, 1e-3f);
    EXPECT_EQ(LiveCameraSelector::highestPriorityCamera(world()), intro->get<Camera>());
  }
  // This follows the loop, so it runs on mission 30, the last one played. After 3.1 seconds the
  // intro camera must have handed over to the player's.
  seconds(3.1);
  EXPECT_EQ(LiveCameraSelector::highestPriorityCamera(world()), gp->player->get<FpsPlayer>()->camera.get());
}

TEST_F(MissionSceneTest, ALevelPastTheLastReplaysMissionThirty) {
  // Both saved values are out of range. Level 31 falls back to 30, which is child 29 and
  // environment 3, whereas character 12 of eight models falls back to the first one, not the last.
  store().setInt(keys::charactervalue, 12);
  play(31);
  EXPECT_EQ(gp->currentLevel(), 30);
  EXPECT_TRUE(gp->levelEnimies->child(29)->activeSelf());
  EXPECT_TRUE(gp->environment[3]->activeSelf());
  EXPECT_EQ(engine.service<RenderSettings>().skybox, gp->Skyboxes[3]);
  EXPECT_EQ(gp->Totalenimies->text, std::to_string(gp->totalenimiesvalue[29]));
  EXPECT_TRUE(gp->charactermodels[0]->activeSelf());
}

TEST_F(MissionSceneTest, KillingEverySoldierOfMissionOneWinsItOnce) {
  store().setInt(keys::levelvalue, 1);
  play(1);
  const auto soldiers = soldiersOf(1);
  // All soldiers die within one frame, the hardest case for counting the win a single time.
  for (auto* s : soldiers) s->die();
  // Allows up to 120 frames for the win to be requested and stops as soon as it is.
  for (int i = 0; i < 120 && winRequests() == 0; ++i) frame();
  EXPECT_EQ(winRequests(), 1u);
  // Each kill is worth 50 coins, and levelvalue, stored as 1 above, must move on to 2.
  EXPECT_EQ(store().getInt(keys::collectedcoins, 0), 50 * static_cast<int>(soldiers.size()));
  EXPECT_EQ(store().getInt(keys::levelvalue, 0), 2);
}

}  // namespace
}  // namespace sniper
