// Reads the mission table's JSON field by field. A field that is missing,
// of the wrong kind, not finite or out of its range is an error in the log
// naming the mission (or environment) and the field, and takes a safe value,
// so one bad entry never empties the table nor makes a mission unplayable
// (a fire interval of 0, enemies with health 1e30). Entries that cannot be
// placed at all (a soldier without a position) are left out, and the squads
// are renumbered to match. Lists are capped, so a huge table cannot stall
// the scene.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "content/MissionScene.h"

namespace sniper {

class Log;

class MissionTableReader {
 public:
  MissionTableReader(std::string fileName, Log& log) : file_(std::move(fileName)), log_(log) {}

  Color ambient(const nlohmann::json& j, int index);
  // Nothing when the environment has no usable name or level range.
  std::optional<MissionEnvironment> environment(const nlohmann::json& j, int index);
  // Nothing when the entry has no usable level number; `index` names it then.
  std::optional<Mission> mission(const nlohmann::json& j, int index);

  int errors() const { return errors_; }

  static constexpr std::size_t kMaxSoldiers = 100;
  static constexpr std::size_t kMaxBoxes = 1000;
  static constexpr std::size_t kMaxPatrolPoints = 64;
  static constexpr float kWorldBound = 5000.f;  // |coordinate| of anything placed

 private:
  void error(std::string_view where, std::string_view field, const std::string& what);
  float number(const nlohmann::json& parent, std::string_view key, std::string_view where,
               const std::string& field, float def, float lo, float hi);
  std::optional<int> integer(const nlohmann::json& value, std::string_view where,
                             const std::string& field, int lo, int hi);
  std::optional<Vec3> vec3(const nlohmann::json& value, std::string_view where,
                           const std::string& field, float lo, float hi);
  std::optional<Color> color(const nlohmann::json& value, std::string_view where,
                             const std::string& field);
  std::optional<MissionBox> box(const nlohmann::json& j, std::string_view where,
                                const std::string& field, Color fallback);
  // The array under `key`, capped at `max` entries; null when absent or not an array.
  const nlohmann::json* list(const nlohmann::json& parent, std::string_view key,
                             std::string_view where, std::size_t max, bool required);

  std::string file_;
  Log& log_;
  int errors_ = 0;
};

}  // namespace sniper
