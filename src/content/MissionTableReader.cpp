// Field-by-field reading of the mission table, with the error lines and the
// safe values.
#include "content/MissionTableReader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/Log.h"
#include "state/Keys.h"

namespace sniper {

using nlohmann::json;

namespace {

// Turns parsed JSON, one entry per call, into an ambient colour, an environment or a mission. The
// public calls pick fields out of the entry and pass them to shared helpers: number() answers with
// a default, while the helpers returning an optional answer with nothing, and the caller then
// keeps a default or drops the part. Problems are reported through error(), which also raises the
// one count kept for the reader's whole life. Order matters inside the calls: squads are read
// after the soldiers whose new positions they need, and buildings after the perch colour they fall
// back on.
std::string shown(const json& j) {
  std::string text = j.dump();
  // Text of 40 bytes is kept whole; 41 or more becomes 37 bytes plus three dots, so a huge value
  // adds at most 40 bytes to a log line.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A stream prints six significant digits by default, so a float limit such as 0.01f, widened to
// double, still reads as 0.01.
std::string range(double lo, double hi) {
  std::ostringstream s;
  s << lo << ".." << hi;
  return s.str();
}

std::string num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Where a placed soldier stands when the table does not say: mission 1's perch
// looks out over this ground.
constexpr Vec3 kFallbackVantage{0.f, 6.f, 18.f};

}  // namespace

// Counts log lines, not bad entries: an environment with levels [0, 5] adds two, one from
// integer() for the 0 and one from environment() for the unusable range.
void MissionTableReader::error(std::string_view where, std::string_view field, const std::string& what) {
  ++errors_;
  log_.error("mission table '" + file_ + "': " + std::string(where) + ", " + std::string(field) +
             ": " + what);
}

// Reports a missing key as an error, so callers with an optional field test contains() first. The
// default is returned as given, without being checked against lo and hi.
float MissionTableReader::number(const json& parent, std::string_view key, std::string_view where,
                                 const std::string& field, float def, float lo, float hi) {
  auto it = parent.find(key);
  if (it == parent.end()) {
    error(where, field, "missing; using " + num(def));
    return def;
  }
  if (!it->is_number()) {
    error(where, field, shown(*it) + " is not a number; using " + num(def));
    return def;
  }
  // Checked as a double before narrowing, so a value such as 1e300 is compared with the limits as
  // written and never reaches the cast to float.
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) {
    error(where, field, shown(*it) + " is outside " + range(lo, hi) + "; using " + num(def));
    return def;
  }
  return static_cast<float>(v);
}

// Leaves the choice of a substitute to the caller, since a wrong level or soldier index has no
// sensible default. A number written as 3.0 is stored by the JSON library as floating point and is
// refused here.
std::optional<int> MissionTableReader::integer(const json& value, std::string_view where,
                                               const std::string& field, int lo, int hi) {
  if (!value.is_number_integer()) {
    error(where, field, shown(value) + " is not a whole number");
    return std::nullopt;
  }
  // Read wide: a fuzzed 1e18 must not wrap into range.
  const auto v = value.is_number_unsigned() ? static_cast<long double>(value.get<std::uint64_t>())
                                            : static_cast<long double>(value.get<std::int64_t>());
  // Compared before the cast to int: 4294967297 would typically become 1 if narrowed first and
  // pass as mission 1, but here it exceeds the limit and is reported.
  if (v < lo || v > hi) {
    error(where, field, shown(value) + " is outside " + range(lo, hi));
    return std::nullopt;
  }
  return static_cast<int>(v);
}

// All or nothing: one bad coordinate rejects the whole vector, with one error line for it. The
// same limits apply to x, y and z, for positions and sizes alike.
std::optional<Vec3> MissionTableReader::vec3(const json& value, std::string_view where,
                                             const std::string& field, float lo, float hi) {
  if (!value.is_array() || value.size() != 3) {
    error(where, field, shown(value) + " is not three numbers");
    return std::nullopt;
  }
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    const json& c = value[i];
    // A coordinate that is not a number becomes NAN, so the finite test below catches it together
    // with the range errors.
    const double v = c.is_number() ? c.get<double>() : NAN;
    if (!std::isfinite(v) || v < lo || v > hi) {
      error(where, field, shown(value) + " has a coordinate outside " + range(lo, hi));
      return std::nullopt;
    }
    out[i] = static_cast<float>(v);
  }
  return out;
}

std::optional<Color> MissionTableReader::color(const json& value, std::string_view where,
                                               const std::string& field) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    error(where, field, shown(value) + " is not a colour (three or four numbers)");
    return std::nullopt;
  }
  // The fourth component starts at 1, so [0.2, 0.4, 0.6] comes out with alpha 1.
  float c[4] = {1.f, 1.f, 1.f, 1.f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    const double v = value[i].is_number() ? value[i].get<double>() : NAN;
    if (!std::isfinite(v) || v < 0.0 || v > 1.0) {
      error(where, field, shown(value) + " has a component outside 0..1");
      return std::nullopt;
    }
    c[i] = static_cast<float>(v);
  }
  return Color{c[0], c[1], c[2], c[3]};
}

// The returned pointer refers into `parent`, which must outlive its use. `required` affects a
// missing key alone; a value of the wrong kind is reported either way.
const json* MissionTableReader::list(const json& parent, std::string_view key, std::string_view where,
                                     std::size_t max, bool required) {
  auto it = parent.find(key);
  if (it == parent.end()) {
    if (required) error(where, key, "missing; using none");
    return nullptr;
  }
  if (!it->is_array()) {
    error(where, key, shown(*it) + " is not a list; using none");
    return nullptr;
  }
  // Reports the excess but still returns the full array, so each caller's loop has to stop at the
  // same maximum itself.
  if (it->size() > max)
    error(where, key, std::to_string(it->size()) + " entries, more than " + std::to_string(max) +
                          "; the first " + std::to_string(max) + " are used");
  return &*it;
}

// Position and size are essential and their failure drops the box; a bad yaw or colour is replaced
// by 0 or `fallback` and the box stays.
std::optional<MissionBox> MissionTableReader::box(const json& j, std::string_view where,
                                                  const std::string& field, Color fallback) {
  if (!j.is_object()) {
    error(where, field, shown(j) + " is not a box; left out");
    return std::nullopt;
  }
  MissionBox b;
  auto pos = j.find("position");
  auto size = j.find("size");
  std::optional<Vec3> p = pos == j.end() ? std::nullopt : vec3(*pos, where, field + ".position", -kWorldBound, kWorldBound);
  std::optional<Vec3> s = size == j.end() ? std::nullopt : vec3(*size, where, field + ".size", 0.01f, kWorldBound);
  if (!p || !s) {
    // Logged for an absent key alone, because vec3() has already reported a value that was present
    // but unusable.
    if (pos == j.end() || size == j.end()) error(where, field, "needs a position and a size; left out");
    return std::nullopt;
  }
  b.position = *p;
  b.size = *s;
  // Tested with contains() because yaw is optional: without the test, number() would log an error
  // for each box that leaves it out.
  b.yaw = j.contains("yaw") ? number(j, "yaw", where, field + ".yaw", 0.f, -3600.f, 3600.f) : 0.f;
  b.color = fallback;
  if (auto c = j.find("color"); c != j.end())
    if (auto col = color(*c, where, field + ".color")) b.color = *col;
  return b;
}

Color MissionTableReader::ambient(const json& j, int index) {
  // `index` counts from 0 and the log from 1, so index 0 is reported as "ambient colour 1".
  const std::string where = "ambient colour " + std::to_string(index + 1);
  return color(j, where, "colour").value_or(Color{});
}

std::optional<MissionEnvironment> MissionTableReader::environment(const json& j, int index) {
  std::string where = "environment " + std::to_string(index + 1);
  if (!j.is_object()) {
    error(where, "entry", shown(j) + " is not an environment; left out");
    return std::nullopt;
  }
  MissionEnvironment e;
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
    error(where, "name", "missing or not a text; the environment is left out");
    return std::nullopt;
  }
  // From here on messages identify the environment by its name instead of its position in the
  // table.
  e.name = name->get<std::string>();
  where = "environment '" + e.name + "'";
  auto sky = j.find("sky");
  if (sky != j.end() && sky->is_string()) e.sky = sky->get<std::string>();
  else error(where, "sky", "missing or not a text; no sky");
  auto levels = j.find("levels");
  // Both stay empty when `levels` is missing, not a list or not two entries long, so the single
  // test below covers those cases as well as bad numbers.
  std::optional<int> first, last;
  if (levels != j.end() && levels->is_array() && levels->size() == 2) {
    first = integer((*levels)[0], where, "levels[0]", 1, keys::levelCount);
    last = integer((*levels)[1], where, "levels[1]", 1, keys::levelCount);
  }
  // Both ends belong to the range, so [3, 3] is accepted and means one mission, while [4, 2] is
  // refused.
  if (!first || !last || *first > *last) {
    error(where, "levels", "not a range of missions; the environment is left out");
    return std::nullopt;
  }
  e.firstLevel = *first;
  e.lastLevel = *last;
  // Each name is paired with the member it fills. A missing or rejected colour leaves that member
  // at its initial value. This must run before the buildings are read, since e.perch is their
  // fallback colour.
  for (auto [field, out] : {std::pair{"ground", &e.ground}, {"perch", &e.perch}, {"cover", &e.cover}}) {
    auto c = j.find(field);
    if (c == j.end()) error(where, field, "missing; using white");
    else if (auto col = color(*c, where, field)) *out = *col;
  }
  if (const json* buildings = list(j, "buildings", where, kMaxBoxes, true)) {
    for (std::size_t i = 0; i < buildings->size() && i < kMaxBoxes; ++i)
      if (auto b = box((*buildings)[i], where, "buildings[" + std::to_string(i) + "]", e.perch))
        e.buildings.push_back(*b);
  }
  if (const json* props = list(j, "props", where, kMaxBoxes, true)) {
    for (std::size_t i = 0; i < props->size() && i < kMaxBoxes; ++i) {
      const json& p = (*props)[i];
      const std::string field = "props[" + std::to_string(i) + "]";
      // The order of the tests matters: operator[] on a const object requires the key to exist, so
      // contains("mesh") has to come before p["mesh"].
      if (!p.is_object() || !p.contains("mesh") || !p["mesh"].is_string() ||
          !p.contains("position") || !p.contains("scale")) {
        error(where, field, "needs a mesh, a position and a scale; left out");
        continue;
      }
      auto pos = vec3(p["position"], where, field + ".position", -kWorldBound, kWorldBound);
      auto scale = vec3(p["scale"], where, field + ".scale", 0.01f, kWorldBound);
      // Both vectors are read before this test so that errors in either are logged in one pass; no
      // further message is needed.
      if (!pos || !scale) continue;
      MissionProp prop;
      prop.mesh = p["mesh"].get<std::string>();
      prop.position = *pos;
      prop.scale = *scale;
      prop.yaw = p.contains("yaw") ? number(p, "yaw", where, field + ".yaw", 0.f, -3600.f, 3600.f) : 0.f;
      if (auto c = p.find("color"); c != p.end())
        if (auto col = color(*c, where, field + ".color")) prop.color = *col;
      e.props.push_back(std::move(prop));
    }
  }
  return e;
}

std::optional<Mission> MissionTableReader::mission(const json& j, int index) {
  std::string where = "mission entry " + std::to_string(index + 1);
  if (!j.is_object()) {
    error(where, "entry", shown(j) + " is not a mission; left out");
    return std::nullopt;
  }
  auto levelField = j.find("level");
  std::optional<int> level =
      levelField == j.end() ? std::nullopt : integer(*levelField, where, "level", 1, keys::levelCount);
  if (!level) {
    error(where, "level", "no mission number 1.." + std::to_string(keys::levelCount) +
                              "; the entry is left out");
    return std::nullopt;
  }
  Mission m;
  // With the level known, later messages can name the mission itself rather than the entry's place
  // in the table.
  m.level = *level;
  where = "mission " + std::to_string(m.level);

  auto task = j.find("task");
  if (task != j.end() && task->is_string() && !task->get<std::string>().empty()) {
    m.task = task->get<std::string>();
  } else {
    m.task = "Mission " + std::to_string(m.level) + ": eliminate every enemy.";
    error(where, "task", "missing or not a text; using '" + m.task + "'");
  }
  auto total = j.find("total");
  // -1 cannot come from the table, because integer() accepts nothing below 0 here, so it reliably
  // marks a total still to be filled in.
  m.total = -1;  // reconciled with the soldiers below
  if (total == j.end()) error(where, "total", "missing; using the number of soldiers");
  else if (auto t = integer(*total, where, "total", 0, static_cast<int>(kMaxSoldiers))) m.total = *t;

  // Set before any check, so each path that fails to read a position leaves it in place. An object
  // without a position has its yaw ignored too, while one with a rejected position still has its
  // yaw read.
  m.vantage = kFallbackVantage;
  auto vantage = j.find("vantage");
  if (vantage == j.end() || !vantage->is_object() || !vantage->contains("position")) {
    error(where, "vantage", "missing its position; using the first mission's perch");
  } else {
    if (auto p = vec3((*vantage)["position"], where, "vantage.position", -kWorldBound, kWorldBound))
      m.vantage = *p;
    if (vantage->contains("yaw"))
      m.vantageYaw = number(*vantage, "yaw", where, "vantage.yaw", 0.f, -3600.f, 3600.f);
  }

  auto enemy = j.find("enemy");
  // Static so that the reference `e` can bind to it without a copy. The address comparison below
  // then tells a missing block from an explicit empty one, which is accepted without an error.
  static const json kNoEnemy = json::object();
  const json& e = (enemy != j.end() && enemy->is_object()) ? *enemy : kNoEnemy;
  if (&e == &kNoEnemy) error(where, "enemy", "missing or not an object; using the usual soldiers");
  // The ranges keep a mission playable: enemies that can be killed, shots
  // that come at a pace a player can answer.
  const Mission usual;
  // An absent key silently keeps the value the mission was constructed with; one that is present
  // but unusable is logged and replaced by the same default, taken from `usual`.
  if (e.contains("damage")) m.damage = number(e, "damage", where, "enemy.damage", usual.damage, 0.f, 100.f);
  if (e.contains("inaccuracy"))
    m.inaccuracy = number(e, "inaccuracy", where, "enemy.inaccuracy", usual.inaccuracy, 0.f, 5.f);
  if (e.contains("fireInterval"))
    m.fireInterval = number(e, "fireInterval", where, "enemy.fireInterval", usual.fireInterval, 0.1f, 60.f);
  if (e.contains("health")) m.health = number(e, "health", where, "enemy.health", usual.health, 1.f, 10000.f);

  // Soldiers that cannot be placed are left out; squads refer to soldiers by
  // their place in the list, so those numbers move with them.
  std::vector<int> newIndex;
  if (const json* soldiers = list(j, "soldiers", where, kMaxSoldiers, true)) {
    for (std::size_t i = 0; i < soldiers->size() && i < kMaxSoldiers; ++i) {
      const json& s = (*soldiers)[i];
      const std::string field = "soldiers[" + std::to_string(i) + "]";
      std::optional<Vec3> pos;
      if (!s.is_object() || !s.contains("position"))
        error(where, field, "has no position; left out");
      else
        pos = vec3(s["position"], where, field + ".position", -kWorldBound, kWorldBound);
      if (!pos) {
        // A dropped soldier still takes a slot, keeping newIndex aligned with the table. If the
        // second of four is dropped, newIndex is {0, -1, 1, 2}, and a squad naming soldier 2 is
        // later pointed at 1.
        newIndex.push_back(-1);
        continue;
      }
      MissionSoldier soldier;
      soldier.position = *pos;
      if (s.contains("yaw")) soldier.yaw = number(s, "yaw", where, field + ".yaw", 0.f, -3600.f, 3600.f);
      // Patrols are optional, and a bad point is skipped on its own, leaving the soldier with a
      // shorter route.
      if (const json* patrol = list(s, "patrol", where, kMaxPatrolPoints, false))
        for (std::size_t k = 0; k < patrol->size() && k < kMaxPatrolPoints; ++k)
          if (auto p = vec3((*patrol)[k], where, field + ".patrol[" + std::to_string(k) + "]",
                            -kWorldBound, kWorldBound))
            soldier.patrol.push_back(*p);
      // Must precede the push_back below: the size before insertion is the index this soldier is
      // about to receive.
      newIndex.push_back(static_cast<int>(m.soldiers.size()));
      m.soldiers.push_back(std::move(soldier));
    }
  }
  if (const json* cover = list(j, "cover", where, kMaxBoxes, true))
    for (std::size_t i = 0; i < cover->size() && i < kMaxBoxes; ++i)
      if (auto b = box((*cover)[i], where, "cover[" + std::to_string(i) + "]", Color{}))
        m.cover.push_back(*b);
  if (const json* squads = list(j, "squads", where, kMaxSoldiers, false)) {
    // Maps a table index to a place in m.soldiers, giving -1 for a soldier that was left out.
    auto renumber = [&](int i) {
      return i >= 0 && i < static_cast<int>(newIndex.size()) ? newIndex[i] : -1;
    };
    for (std::size_t i = 0; i < squads->size() && i < kMaxSoldiers; ++i) {
      const json& s = (*squads)[i];
      const std::string field = "squads[" + std::to_string(i) + "]";
      if (!s.is_object() || !s.contains("captain") || !s.contains("members") || !s["members"].is_array()) {
        error(where, field, "needs a captain and a list of members; left out");
        continue;
      }
      std::optional<int> captain = integer(s["captain"], where, field + ".captain", 0, static_cast<int>(kMaxSoldiers));
      // A captain that is not a usable number drops the whole squad, whereas a bad member below
      // drops just itself.
      if (!captain) continue;
      MissionSquad squad;
      // An index past the soldiers stays out of range here; the table's
      // squad check below drops it with its own message.
      squad.captain = *captain < static_cast<int>(newIndex.size()) ? renumber(*captain) : *captain;
      for (std::size_t k = 0; k < s["members"].size() && k < kMaxSoldiers; ++k)
        if (auto member = integer(s["members"][k], where, field + ".members[" + std::to_string(k) + "]", 0,
                                  static_cast<int>(kMaxSoldiers)))
          squad.members.push_back(*member < static_cast<int>(newIndex.size()) ? renumber(*member) : *member);
      m.squads.push_back(std::move(squad));
    }
  }
  // Runs after the soldiers are read, so the count covers those kept: five entries with two
  // unplaceable give 3. A total accepted from the table is left as it is.
  if (m.total < 0) m.total = static_cast<int>(m.soldiers.size());
  return m;
}

}  // namespace sniper
