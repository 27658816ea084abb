// Can a player see his targets? For each of the 30 missions: the farthest
// soldier from the vantage point (patrols included), the rifle a player
// can afford by then (the autoplay bot's rule: between missions it buys
// the best rifle its coins pay for once they pay for a better one; only
// the kill coins of won missions count, no bonuses), and how tall that soldier
// stands at 1280x720 through the rifle's narrowest magnification. Every
// mission must bring its farthest soldier to 40 pixels, and the scope's
// drift must be slow enough that a shot within a tenth of a second of
// aiming at his chest still hits it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "content/MissionScene.h"
#include "content/Prefabs.h"
#include "content/RifleTable.h"
#include "platform/physics/Physics.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/ScopeOptics.h"
#include "platform/components/fps/ScopeSway.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

constexpr float kScreenHeight = 720.f;
constexpr float kMinPixels = 40.f;
constexpr int kCoinsPerKill = 50;

struct Measures {
  float bodyHeight = 0.f;  // ground to the top of the head
  float chestHalf = 0.f;   // half the chest's smaller side, across the view
  float eyeHeight = 0.f;
  float normalFov = 0.f;
  float bodyCentre = 0.f;  // above the ground, what the distance is taken to
};

class MissionVisibilityTest : public test::SceneFixture {
 protected:
  Measures measure() {
    BuildBatch batch(world());
    GameObject& soldier = buildSoldier(world());
    GameObject& rig = buildPlayerRig(world());
    Measures m;
    GameObject* chest = soldier.findChild("Pelvis");
    chest = chest ? chest->findChild("Chest") : nullptr;
    GameObject* head = chest ? chest->findChild("Head") : nullptr;
    EXPECT_NE(head, nullptr);
    EXPECT_NE(chest, nullptr);
    if (!head || !chest) return m;
    auto* skull = head->get<SphereCollider>();
    auto* torso = chest->get<BoxCollider>();
    EXPECT_NE(skull, nullptr);
    EXPECT_NE(torso, nullptr);
    if (!skull || !torso) return m;
    m.bodyHeight = head->transformPoint(skull->center()).y + skull->size().x - soldier.position().y;
    m.chestHalf = 0.5f * std::min(torso->size().x, torso->size().y);
    m.bodyCentre = chest->transformPoint(torso->center()).y - soldier.position().y;
    const FpsPlayer& player = *rig.get<FpsPlayer>();
    m.eyeHeight = player.standEyeHeight;
    m.normalFov = player.normalFov;
    return m;
  }
};

float farthestSoldier(const Mission& mission, const Measures& m) {
  const Vec3 eye = mission.vantage + Vec3(0.f, m.eyeHeight, 0.f);
  float far = 0.f;
  for (const MissionSoldier& s : mission.soldiers) {
    far = std::max(far, distance(eye, s.position + Vec3(0.f, m.bodyCentre, 0.f)));
    for (const Vec3& p : s.patrol) far = std::max(far, distance(eye, p + Vec3(0.f, m.bodyCentre, 0.f)));
  }
  return far;
}

TEST_F(MissionVisibilityTest, EveryMissionsFarthestSoldierStandsFortyPixelsTallThroughTheAffordableScope) {
  Log tableLog;
  const MissionTable table = loadMissionTable(missionTablePath(), tableLog);
  ASSERT_TRUE(table.ok);
  ASSERT_EQ(table.missions.size(), 30u);
  const Measures m = measure();
  ASSERT_GT(m.bodyHeight, 1.5f);
  ASSERT_GT(m.chestHalf, 0.1f);

  std::printf("mission | farthest m | coins left | rifle         | scope      | px at 720p | drift in 0.1 s / chest\n");
  long coins = 0;
  int rifle = 0;
  for (const Mission& mission : table.missions) {
    SCOPED_TRACE("mission " + std::to_string(mission.level));
    // The shop before the mission: the best rifle the coins pay for.
    int best = rifle;
    for (int k = rifle + 1; k < kRifleCount; ++k)
      if (kRifles[k].price <= coins) best = k;
    if (best != rifle) {
      coins -= kRifles[best].price;
      rifle = best;
    }
    const RifleData& data = kRifles[rifle];
    std::string problem;
    const optics::ScopeRange scope = optics::checkedScopeRange(data.zoomFov, data.maxMagnification, m.normalFov, &problem);
    EXPECT_TRUE(problem.empty()) << data.name << ": " << problem;
    const float d = farthestSoldier(mission, m);
    const float halfTan = std::tan(glm::radians(scope.narrowestFov) * 0.5f);
    const float pixels = kScreenHeight * m.bodyHeight / (2.f * d * halfTan);
    EXPECT_GE(pixels, kMinPixels) << data.name << " at " << d << " m";

    // The drift's fastest 0.1 s against the chest's half size seen from there.
    ScopeSway sway;
    sway.seed(1);
    float worst = 0.f;
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
      sway.seed(seed);
      worst = std::max(worst, sway.peakRate());
    }
    const float drift = glm::radians(worst * data.sway * 0.1f);
    const float chest = m.chestHalf / d;
    EXPECT_LT(drift, chest) << data.name << " drifts too fast at " << d << " m";

    std::printf("%7d | %10.1f | %10ld | %-13s | %-10s | %10.1f | %.2f\n", mission.level, d, coins, data.name,
                optics::rangeText(scope).substr(6).c_str(), pixels, drift / chest);
    coins += static_cast<long>(mission.total) * kCoinsPerKill;
  }
}

}  // namespace
}  // namespace sniper
