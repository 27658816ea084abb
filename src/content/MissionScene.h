// The mission scene ("gameplay", also registered as "Gameplay") and the
// per-mission table it is built from (data/missions.json): the four
// environment sets with their skies and scenery, the ambient colours, and
// for each of the 30 missions its task text, enemy total, vantage point,
// enemy placements, squads and cover.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sniper {

class Log;
class World;

struct MissionBox {
  Vec3 position{0.f};  // centre
  Vec3 size{1.f};
  float yaw = 0.f;
  Color color;
};

struct MissionProp {
  std::string mesh;
  Vec3 position{0.f};  // on the ground
  Vec3 scale{1.f};
  float yaw = 0.f;
  Color color;
};

struct MissionEnvironment {
  std::string name;  // "DesertTown": also the object's name under "Environment"
  std::string sky;
  int firstLevel = 1, lastLevel = 1;
  Color ground, perch, cover;
  std::vector<MissionBox> buildings;
  std::vector<MissionProp> props;
};

struct MissionSoldier {
  Vec3 position{0.f};
  float yaw = 0.f;
  std::vector<Vec3> patrol;
};

struct MissionSquad {
  int captain = 0;           // index into the mission's soldiers
  std::vector<int> members;  // indices into the mission's soldiers
};

struct Mission {
  int level = 0;
  std::string task;
  int total = 0;  // enemy total; equals soldiers.size() once loaded
  Vec3 vantage{0.f};
  float vantageYaw = 0.f;
  float damage = 10.f, inaccuracy = 0.2f, fireInterval = 1.5f, health = 100.f;
  std::vector<MissionSoldier> soldiers;
  std::vector<MissionBox> cover;
  std::vector<MissionSquad> squads;
};

struct MissionTable {
  std::vector<Color> ambient;
  std::vector<MissionEnvironment> environments;
  std::vector<Mission> missions;  // sorted by level, one per level 1..n
  bool ok = false;                // false: the file was missing or malformed
};

// Reads the table. A missing or malformed file is an error in the log naming
// it, and gives an empty table (the scene then has no missions to win, but
// still loads). Each field is checked on its own (MissionTableReader): a bad
// one is an error naming the mission and the field and takes a safe value.
// A mission whose total differs from its soldiers is logged and plays with
// the soldiers it has, so it can always be won; a table that does not hold
// every mission 1..30 is an error.
MissionTable loadMissionTable(const std::filesystem::path& file, Log& log);
std::filesystem::path missionTablePath();

// Builds the whole mission scene into `world` (run inside a build batch).
void buildMissionScene(World& world);

}  // namespace sniper
