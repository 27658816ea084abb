// The mission scene as the game's author set it up, for all 30 missions:
// the level controller and its references, four environment sets (desert
// town, snowy hills, jungle, night city) with skies and a sniper's perch for
// each mission, the 30 vantage points and enemy groups with their cover,
// the player rig with the touch input mapping, the HUD, touch controls,
// pause dialog, behaviour changer, intro camera and the loading screen.
// Each part has its own small builder so later parts of the level can be
// added beside them.
#include "content/MenuWidgets.h"
#include "content/SceneCatalog.h"
#include "content/MissionScene.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "content/Effects.h"
#include "content/FinalShotContent.h"
#include "content/MissionPanels.h"
#include "content/MissionTableReader.h"
#include "content/Prefabs.h"
#include "level/CombatHud.h"
#include "level/GamePlay.h"
#include "level/InputControl.h"
#include "level/LevelRules.h"
#include "level/MissionReport.h"
#include "level/NightVision.h"
#include "level/autoshot.h"
#include "level/leveltimer.h"
#include "level/RemoveBody.h"
#include "level/ScopeZoom.h"
#include "level/SquadMemberSetter.h"
#include "level/changeactiveenimiesbehaviour.h"
#include "level/normaltime.h"
#include "level/transformtoplayerposition.h"
#include "settings/ControlSettings.h"
#include "platform/core/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneRegistry.h"
#include "platform/services/Settings.h"
#include "platform/input/TouchButton.h"
#include "platform/ui/Ui.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/SquadCaptain.h"
#include "platform/components/fps/SquadMember.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

// --- The mission table --------------------------------------------------------

namespace {

using nlohmann::json;

}  // namespace

std::filesystem::path missionTablePath() { return Settings::dataDir() / "missions.json"; }

MissionTable loadMissionTable(const std::filesystem::path& file, Log& log) {
  MissionTable table;
  std::ifstream in(file);
  if (!in) {
    log.error("mission table '" + file.string() + "' cannot be read; the mission scene has no missions");
    return table;
  }
  try {
    const json j = json::parse(in);
    MissionTableReader reader(file.string(), log);
    auto listAt = [&](const char* key) -> const json& {
      static const json kNone = json::array();
      auto it = j.find(key);
      if (it != j.end() && it->is_array()) return *it;
      log.error("mission table '" + file.string() + "': '" + key + "' is missing or not a list");
      return kNone;
    };
    if (!j.is_object()) throw std::runtime_error("the table is not a JSON object");
    int index = 0;
    for (const auto& c : listAt("ambient")) table.ambient.push_back(reader.ambient(c, index++));
    index = 0;
    for (const auto& e : listAt("environments"))
      if (auto env = reader.environment(e, index++)) table.environments.push_back(std::move(*env));
    std::map<int, Mission> byLevel;
    index = 0;
    for (const auto& m : listAt("missions")) {
      std::optional<Mission> one = reader.mission(m, index++);
      if (!one) continue;
      if (byLevel.count(one->level))
        log.error("mission table '" + file.string() + "': mission " + std::to_string(one->level) +
                  " appears twice; the later entry is used");
      byLevel[one->level] = std::move(*one);
    }
    for (auto& [level, m] : byLevel) {
      // The lists are indexed by level - 1, so the missions must run 1, 2, 3...
      if (level != static_cast<int>(table.missions.size()) + 1) {
        log.error("mission table '" + file.string() + "': mission " + std::to_string(level) +
                  " follows mission " + std::to_string(table.missions.size()) +
                  "; missions after the gap are left out");
        break;
      }
      const int soldiers = static_cast<int>(m.soldiers.size());
      if (m.total != soldiers) {
        log.error("mission table '" + file.string() + "': mission " + std::to_string(level) +
                  " has total " + std::to_string(m.total) + " but " + std::to_string(soldiers) +
                  " soldiers; using " + std::to_string(soldiers));
        m.total = soldiers;
      }
      // A squad is led by one of the mission's soldiers; one whose captain is
      // not among them has no one to lead it and is left out.
      auto valid = [soldiers](int i) { return i >= 0 && i < soldiers; };
      // `level` is a structured binding: copied in, as not every compiler
      // the game is built with lets a lambda capture one.
      std::erase_if(m.squads, [&, level = level](const MissionSquad& squad) {
        if (valid(squad.captain)) return false;
        log.error("mission table '" + file.string() + "': mission " + std::to_string(level) +
                  " has a squad led by soldier " + std::to_string(squad.captain) + " of " +
                  std::to_string(soldiers) + "; the squad is left out");
        return true;
      });
      for (auto& squad : m.squads)
        std::erase_if(squad.members, [&](int i) { return !valid(i) || i == squad.captain; });
      table.missions.push_back(std::move(m));
    }
    // Every mission number is a place in the game's lists; a table that does
    // not fill them leaves missions that cannot be played.
    if (static_cast<int>(table.missions.size()) != keys::levelCount)
      log.error("mission table '" + file.string() + "' holds " +
                std::to_string(table.missions.size()) + " playable missions, not " +
                std::to_string(keys::levelCount) + "; the missing ones have no enemies to win");
    table.ok = true;
  } catch (const std::exception& e) {
    log.error("mission table '" + file.string() + "' is malformed (" + e.what() +
              "); the mission scene has no missions");
    table = MissionTable{};
  }
  return table;
}

// --- The scene ------------------------------------------------------------------

namespace {

constexpr Color kHudText{0.95f, 0.95f, 0.92f, 1.f};
constexpr Color kPanel{0.08f, 0.10f, 0.12f, 0.9f};
constexpr Color kButton{0.78f, 0.55f, 0.16f, 1.f};
constexpr Color kQuietButton{0.26f, 0.31f, 0.36f, 1.f};
constexpr Color kControl{1.f, 1.f, 1.f, 0.35f};
// Sets the tower's footprint and also the parapet's width and distance, so the two stay fitted
// together when it changes.
constexpr float kPerchWidth = 4.f;
constexpr float kFloorSize = 900.f;

using menus::rectAt;

// The active state is set before the caller adds components, so a hidden element is already
// inactive when its Image or Text arrives.
GameObject& uiObject(World& w, GameObject& parent, std::string name, bool shown = true) {
  GameObject& o = w.create(std::move(name), &parent);
  o.setActive(shown);
  return o;
}

// Returns the component, not the object, so callers that want to show, hide or parent to it go
// through object().
Image& image(World& w, GameObject& parent, std::string name, std::string sprite, UiRect rect,
             Color tint, bool shown = true) {
  GameObject& o = uiObject(w, parent, std::move(name), shown);
  Image& img = o.add<Image>();
  img.sprite = std::move(sprite);
  img.rect = rect;
  img.color = tint;
  return img;
}

// The HUD's text and buttons: the menus' widgets in the mission's colours.
Text& label(World& w, GameObject& parent, std::string name, std::string text, UiRect rect,
            float fontSize = 40.f, bool shown = true) {
  Text& t = menus::label(w, parent, std::move(name), std::move(text), rect, fontSize, kHudText);
  t.object().setActive(shown);
  return t;
}

Button& makeButton(World& w, GameObject& o, std::string caption, UiRect rect, Script& target,
                   std::string operation, Color tint) {
  return menus::makeButton(w, o, std::move(caption), rect, target, std::move(operation), {}, tint, 40.f,
                           kHudText);
}

Button& button(World& w, GameObject& parent, std::string name, std::string caption, UiRect rect,
               Script& target, std::string operation, Color tint = kButton) {
  return makeButton(w, uiObject(w, parent, std::move(name)), std::move(caption), rect, target,
                    std::move(operation), tint);
}

// Uniforms chosen to stand out from each band's ground, so the player can
// find his targets: dark on sand and snow, khaki in the green, pale sand
// in the dark streets (grey there sank into the grey of the walls).
Color soldierUniform(int environmentIndex) {
  switch (environmentIndex) {
    case 0: return {0.36f, 0.30f, 0.21f, 1.f};  // dark khaki on sand
    case 1: return {0.27f, 0.30f, 0.36f, 1.f};  // slate on snow
    case 2: return {0.66f, 0.55f, 0.36f, 1.f};  // khaki in the jungle
    default: return {0.82f, 0.76f, 0.62f, 1.f};  // pale sand at night
  }
}

// A level outside the known bands counts as environment 0, so callers get an index in every case.
int environmentIndexOf(int level) {
  auto band = environmentBand(level);
  return band ? band->environment : 0;
}

// b.position is the centre of the box, not its base. buildCover receives no yaw, so the rotation
// is applied to the finished object.
GameObject& solidBox(World& w, GameObject& parent, std::string name, const MissionBox& b) {
  GameObject& o = buildCover(w, b.position, b.size, &parent, b.color);
  o.setName(std::move(name));
  o.setEulerAngles({0.f, b.yaw, 0.f});
  return o;
}

// --- Level controller -------------------------------------------------------------

GamePlay& buildGameManager(World& w, const MissionTable& table) {
  GameObject& manager = w.create("GameManager");
  GamePlay& gp = manager.add<GamePlay>();
  gp.source = &manager.add<AudioSource>();
  gp.btnsound = "btnclick";
  gp.Color = table.ambient;
  // These lists run parallel: entry level - 1 of each belongs to the same mission.
  // loadMissionTable ensures that the levels run 1, 2, 3 without gaps, so pushing in table order
  // is enough.
  for (const auto& m : table.missions) {
    gp.taskstring.push_back(m.task);
    gp.totalenimiesvalue.push_back(m.total);
  }
  return gp;
}

// --- Environments -------------------------------------------------------------------

void buildPerch(World& w, GameObject& perches, const Mission& m, Color color) {
  // A tower whose top is the vantage point, with a parapet in front: standing
  // the player shoots over it, crouched he is behind it.
  const float h = m.vantage.y;
  const std::string name = "Level " + std::to_string(m.level);
  // A box is placed by its centre, so half the height lifts its base to ground level. A vantage at
  // height 12 gives a centre at 6 and a tower from 0 to 12, with the vantage point on its top.
  MissionBox tower{{m.vantage.x, h * 0.5f, m.vantage.z}, {kPerchWidth, h, kPerchWidth}, m.vantageYaw, color};
  solidBox(w, perches, name, tower);
  const Vec3 forward = eulerToQuat({0.f, m.vantageYaw, 0.f}) * kForward;
  // The parapet is 0.3 thick, so its centre lies 0.15 inside the tower's edge: 4 * 0.5 - 0.15 =
  // 1.85 forward along the yaw. Its outer face is then flush with the tower's side at 2.
  const Vec3 front = m.vantage + forward * (kPerchWidth * 0.5f - 0.15f);
  // Centred 0.5 above the top and 1 high, the wall stands from h to h + 1. At 3.6 wide it stops
  // 0.2 short of the tower's edge on either side.
  MissionBox parapet{{front.x, h + 0.5f, front.z}, {kPerchWidth - 0.4f, 1.f, 0.3f}, m.vantageYaw, color};
  solidBox(w, perches, name + " Parapet", parapet);
}

void buildEnvironmentSet(World& w, GameObject& parent, const MissionEnvironment& env,
                         const MissionTable& table, GamePlay& gp) {
  GameObject& set = w.create(env.name, &parent);
  set.setActive(false);  // the level controller switches on the band's set
  // The set and its sky are pushed together, so the same index finds both. Adding one without the
  // other would pair later sets with the wrong sky.
  gp.environment.push_back(set);
  gp.Skyboxes.push_back(env.sky);

  // Thickness 1 around a centre at -0.5 puts the upper face at height 0, where towers and props
  // stand. The floor reaches 450 to each side of the origin.
  MissionBox floor{{0.f, -0.5f, 0.f}, {kFloorSize, 1.f, kFloorSize}, 0.f, env.ground};
  // The floor only receives shadows: as a caster it would fill the whole
  // shadow map every frame for nothing.
  solidBox(w, set, "Ground", floor).get<MeshRenderer>()->castShadows = false;

  GameObject& buildings = w.create("Buildings", &set);
  int n = 0;
  for (const auto& b : env.buildings) solidBox(w, buildings, "Building " + std::to_string(++n), b);

  GameObject& props = w.create("Props", &set);
  // The counter restarts so props are numbered from 1. It runs across all meshes: a pole after two
  // other props is "pole 3", not "pole 1".
  n = 0;
  for (const auto& p : env.props) {
    GameObject& o = w.create(p.mesh + " " + std::to_string(++n), &props);
    o.setPosition(p.position);
    o.setEulerAngles({0.f, p.yaw, 0.f});
    o.setLocalScale(p.scale);
    o.add<MeshRenderer>(p.mesh, p.color);
    if (p.mesh == "pole") addPoleFan(o);
  }

  GameObject& perches = w.create("Perches", &set);
  // Perches are chosen by the level range in the file, while uniforms and cover colours use
  // environmentBand through environmentIndexOf. The two have to agree, or a mission's perch ends
  // up in a different set from the one its soldiers are dressed for.
  for (const auto& m : table.missions)
    if (m.level >= env.firstLevel && m.level <= env.lastLevel) buildPerch(w, perches, m, env.perch);
}

// The order of environments in the file matters: their position becomes the index that
// soldierUniform and the cover colour lookup rely on.
void buildEnvironments(World& w, const MissionTable& table, GamePlay& gp) {
  GameObject& root = w.create("Environment");
  for (const auto& env : table.environments) buildEnvironmentSet(w, root, env, table, gp);
}

// --- Vantage points and enemies ------------------------------------------------------

void buildVantagePoints(World& w, const MissionTable& table, GamePlay& gp) {
  GameObject& root = w.create("VantagePoints");
  gp.transformingcubes = root;
  // One child per mission in level order, so child 0 is level 1. The point takes the mission's
  // exact vantage position, which is also the top of the tower from buildPerch.
  for (const auto& m : table.missions) {
    GameObject& point = w.create("Level " + std::to_string(m.level), &root);
    point.setPosition(m.vantage);
    point.setEulerAngles({0.f, m.vantageYaw, 0.f});
  }
}

void buildSquads(World& w, GameObject& group, const Mission& m, const std::vector<GameObject*>& soldiers) {
  int n = 0;
  for (const auto& squad : m.squads) {
    GameObject& leader = *soldiers[squad.captain];
    auto& captain = leader.add<SquadCaptain>();
    // The setter's object is a child of the level's group, so it is switched on and off along with
    // the soldiers it connects.
    auto& setter = w.create("Squad " + std::to_string(++n), &group).add<SquadMemberSetter>();
    setter.captain = &captain;
    float side = 2.5f;
    for (int index : squad.members) {
      auto& member = soldiers[index]->add<SquadMember>();
      // Members alternate sides: the first gets x 2.5, the second -2.5, both with z -2.5.
      member.formationOffset = {side, 0.f, -2.5f};
      side = -side;
      setter.squadMembers->emplace_back(&member);
    }
  }
}

void buildEnemyGroup(World& w, GameObject& parent, const Mission& m, GameObject& killCoins,
                     Color coverColor) {
  GameObject& group = w.create("Level " + std::to_string(m.level), &parent);
  group.setActive(false);  // the level controller activates the played level's group
  const int env = environmentIndexOf(m.level);

  std::vector<GameObject*> soldiers;
  for (std::size_t i = 0; i < m.soldiers.size(); ++i) {
    const MissionSoldier& s = m.soldiers[i];
    SoldierOptions options;
    options.name = "Soldier " + std::to_string(i + 1);
    options.position = s.position;
    options.yaw = s.yaw;
    options.uniform = soldierUniform(env);
    if (env == 3) options.rim = 1.f;  // the night's dim light needs the full rim
    options.health = m.health;
    options.damage = m.damage;
    options.inaccuracy = m.inaccuracy;
    options.fireInterval = m.fireInterval;
    options.patrol = s.patrol;
    GameObject& soldier = buildSoldier(w, options, &group);
    auto& remover = soldier.add<RemoveBody>();
    remover.setEnabled(false);  // the death handling switches it on
    remover.Killcoincollected = killCoins;
    remover.bodyStayTime = options.bodyStayTime;
    soldiers.push_back(&soldier);
  }
  buildSquads(w, group, m, soldiers);

  GameObject& cover = w.create("Cover", &group);
  int n = 0;
  for (MissionBox b : m.cover) {
    b.color = coverColor;
    solidBox(w, cover, "Cover " + std::to_string(++n), b);
  }
}

void buildEnemyGroups(World& w, const MissionTable& table, GamePlay& gp, GameObject& killCoins) {
  GameObject& root = w.create("Enemies");
  gp.levelEnimies = root;
  for (const auto& m : table.missions) {
    const auto env = static_cast<std::size_t>(environmentIndexOf(m.level));
    // The environment list can be shorter than the bands, and is empty when the table failed to
    // load. The bounds check then gives the default colour in place of a read past the end.
    const Color cover = env < table.environments.size() ? table.environments[env].cover : Color{};
    buildEnemyGroup(w, root, m, killCoins, cover);
  }
}

// --- Player -------------------------------------------------------------------------

InputControl& buildPlayer(World& w, GameObject& canvas, GamePlay& gp, GameObject& zoomImage) {
  GameObject& rig = buildPlayerRig(w, &canvas);
  gp.player = rig;
  if (GameObject* characters = rig.findChild(prefabs::kCharactersName))
    for (int i = 0; i < keys::characterCount; ++i) gp.charactermodels.push_back(characters->child(i));
  if (auto* fps = rig.get<FpsPlayer>()) {
    Engine& e = w.engine();
    fps->lookSensitivity = ControlSettings::GetLookSensitivity(e);
    fps->scopedLookSensitivity = ControlSettings::GetScopedSensitivity(e);
    fps->invertLook = ControlSettings::GetInvertLook(e);
  }

  InputControl& input = rig.add<InputControl>();
  if (GameObject* view = rig.findChild(prefabs::kMainCameraName)) input.cam = view->get<Camera>();
  input.zoomimage = zoomImage;
  if (GameObject* view = rig.findChild(prefabs::kMainCameraName)) addScopeDistortion(w, *view, &zoomImage);
  return input;
}

// --- Interface --------------------------------------------------------------------------

GameObject& buildHud(World& w, GameObject& canvas, GamePlay& gp) {
  gp.recticle = image(w, canvas, "Reticle", "reticle", rectAt(0.5f, 0.5f, 0.f, 0.f, 72.f, 72.f),
                      kHudText, false).object();
  label(w, canvas, "KillsCaption", "KILLS", rectAt(0.f, 1.f, 110.f, -50.f, 160.f, 50.f), 32.f);
  // Killed and total are separate labels around a fixed "/". Offsets 230, 290 and 350 with widths
  // 80, 40 and 80 make them meet edge to edge, so resizing one means shifting the others.
  gp.Killedenimies = &label(w, canvas, "Kills", "0", rectAt(0.f, 1.f, 230.f, -50.f, 80.f, 50.f), 44.f);
  label(w, canvas, "Of", "/", rectAt(0.f, 1.f, 290.f, -50.f, 40.f, 50.f), 44.f);
  gp.Totalenimies = &label(w, canvas, "Total", "0", rectAt(0.f, 1.f, 350.f, -50.f, 80.f, 50.f), 44.f);
  gp.tasktext = &label(w, canvas, "Task", "", rectAt(0.5f, 1.f, 0.f, -170.f, 1500.f, 90.f), 40.f);
  GameObject& coins = label(w, canvas, "Killcoincollected", "+50", rectAt(0.5f, 0.5f, 0.f, 150.f, 300.f, 80.f),
                            56.f, false).object();
  return coins;
}

// The player may mirror, resize and move these (the controls settings).
void letPlayerArrange(GameObject& o, bool movable = true) {
  for (const auto& c : o.components())
    if (auto* widget = dynamic_cast<Widget*>(c.get())) (movable ? widget->rect.arranged : widget->rect.handed) = true;
}

void buildTouchControls(World& w, GameObject& canvas, GamePlay& gp, InputControl& input) {
  GameObject& controls = w.create("Controls", &canvas);
  // A mission always begins at full speed, whatever the scene before left.
  controls.add<normaltime>();
  // The player's hand, control size and control places.
  controls.add<ControlSettings>();
  // The window draws the move stick, the look area and the touch layer's
  // "Fire" and "shoot" buttons itself while the scene has an InputControl.
  // These two objects stand for the ordinary and the final-shot button, so
  // the level controller (and the final shot) can show and hide them.
  GameObject& fire = w.create("Fire", &controls);
  GameObject& last = w.create("shoot", &controls);
  last.setActive(false);
  gp.shootbutton = {fire, last};

  // Reload is a tap of the touch layer's "Reload" button (the rifle also
  // reloads by itself when its magazine runs dry).
  GameObject& reload = w.create("Reload", &controls);
  makeButton(w, reload, "R", rectAt(1.f, 0.f, -700.f, 150.f, 130.f, 130.f),
             reload.add<TouchButton>("Reload"), "Tap", kControl);
  button(w, controls, "Zoom", "ZOOM", rectAt(1.f, 0.f, -480.f, 230.f, 160.f, 160.f), input,
         "OnzoomClickdown", kControl);
  button(w, controls, "Crouch", "CROUCH", rectAt(1.f, 0.f, -480.f, 430.f, 160.f, 160.f), input,
         "OncrouchClickdown", kControl);
  // The scope's magnification: a slider beside the scope, shown while
  // zoomed (the wheel and a pinch change the same value).
  GameObject& sliderObject = uiObject(w, controls, "ZoomSlider", false);
  Slider& slider = sliderObject.add<Slider>();
  slider.rect = rectAt(1.f, 0.5f, -330.f, 80.f, 70.f, 480.f);
  slider.rect.handed = true;  // beside FIRE, on whichever side it is
  slider.color = Color{1.f, 1.f, 1.f, 0.6f};
  ScopeZoom& zoom = controls.add<ScopeZoom>();
  zoom.zoomslider = slider;
  slider.onValueChanged.push_back({Ref<Script>(&zoom), "OnZoomSlider", ""});
  // Night vision, offered in the night missions while zoomed (N on desktop).
  NightVision& nv = controls.add<NightVision>();
  nv.nightvisionbutton = button(w, controls, "NightVision", "NV", rectAt(1.f, 0.5f, -330.f, 400.f, 120.f, 90.f),
                                nv, "OnNightVisionClick", kControl).object();
  nv.nightvisionbutton->setActive(false);
  for (const char* name : {"Reload", "Zoom", "Crouch"})
    if (GameObject* o = controls.findChild(name)) letPlayerArrange(*o);
  button(w, canvas, "PauseButton", "II", rectAt(1.f, 1.f, -90.f, -90.f, 120.f, 120.f), gp,
         "OnPauseClick", kQuietButton);
}

// The whole dialog hangs under one hidden panel, which gp.pausedialog refers to. Its buttons are
// bound to the level controller, so the dialog has no script of its own.
void buildPauseDialog(World& w, GameObject& canvas, GamePlay& gp) {
  Image& panel = image(w, canvas, "Pause", "panel", rectAt(0.5f, 0.5f, 0.f, 0.f, 900.f, 760.f), kPanel, false);
  GameObject& dialog = panel.object();
  gp.pausedialog = dialog;
  label(w, dialog, "Title", "PAUSED", rectAt(0.5f, 0.5f, 0.f, 280.f, 800.f, 100.f), 72.f);
  button(w, dialog, "Resume", "RESUME", rectAt(0.5f, 0.5f, 0.f, 130.f, 520.f, 110.f), gp, "OnResumeClick");
  button(w, dialog, "Restart", "RESTART", rectAt(0.5f, 0.5f, 0.f, 0.f, 520.f, 110.f), gp, "OnRestartClick");
  button(w, dialog, "Home", "HOME", rectAt(0.5f, 0.5f, 0.f, -130.f, 520.f, 110.f), gp, "OnHomeClick",
         kQuietButton);
  button(w, dialog, "RateUs", "RATE US", rectAt(0.5f, 0.5f, 0.f, -260.f, 520.f, 110.f), gp,
         "OnRateUsClick", kQuietButton);
}

void buildLoader(World& w, GameObject& canvas) {
  Image& screen = image(w, canvas, "LoadingScreen", "panel", UiRect::fullScreen(),
                        Color{0.06f, 0.08f, 0.1f, 1.f}, false);
  label(w, screen.object(), "Title", "LOADING", rectAt(0.5f, 0.5f, 0.f, 80.f, 800.f, 120.f), 72.f);
  GameObject& barObject = uiObject(w, screen.object(), "Progress");
  Slider& bar = barObject.add<Slider>();
  bar.rect = rectAt(0.5f, 0.5f, 0.f, -80.f, 1000.f, 40.f);
  GameObject& holder = w.create("SceneLoader");
  SceneLoader& loader = holder.add<SceneLoader>();
  loader.loadingScreen = screen.object();
  loader.progressBar = &bar;
}

// The fight's cues over the view: crosshair, hit and kill markers, the
// scope's shot glow, the hurt edge and marker, the low-health edge and the
// breath bar. Kept on the canvas with the rest of the HUD.
void buildCombatHud(World& w, GameObject& canvas) {
  GameObject& root = w.create("CombatHud", &canvas);
  CombatHud& hud = root.add<CombatHud>();
  hud.source = root.add<AudioSource>();
  const UiRect full = rectAt(0.5f, 0.5f, 0.f, 0.f, 1920.f, 1080.f);
  const UiRect centre = rectAt(0.5f, 0.5f, 0.f, 0.f, 64.f, 64.f);
  hud.crosshair = image(w, root, "Crosshair", "crosshair", centre, Color{1.f, 1.f, 1.f, 0.9f}, false).object();
  hud.hitmarker = image(w, root, "HitMarker", "hitmarker", rectAt(0.5f, 0.5f, 0.f, 0.f, 70.f, 70.f),
                        Color{1.f, 1.f, 1.f, 1.f}, false);
  hud.killmarker = image(w, root, "KillMarker", "killmarker", rectAt(0.5f, 0.5f, 0.f, 0.f, 110.f, 110.f),
                         Color{1.f, 0.15f, 0.1f, 1.f}, false);
  hud.scopeflash = image(w, root, "ScopeFlash", "edgetint", full, Color{1.f, 0.75f, 0.35f, 0.55f}, false);
  hud.lowhealth = image(w, root, "LowHealth", "edgetint", full, Color{0.6f, 0.f, 0.f, 0.45f}, false);
  hud.hurtflash = image(w, root, "HurtFlash", "edgetint", full, Color{0.95f, 0.05f, 0.02f, 0.7f}, false);
  hud.hurtmarker = image(w, root, "HurtMarker", "hurtarrow_n", rectAt(0.5f, 0.5f, 0.f, 300.f, 70.f, 70.f),
                         Color{1.f, 0.15f, 0.1f, 0.95f}, false);
  Image& breath = image(w, root, "BreathBar", "bar", rectAt(1.f, 0.f, -80.f, 522.f, 120.f, 20.f),
                        Color{1.f, 1.f, 1.f, 0.8f}, false);
  breath.filled = true;
  // Both sit over HOLD BREATH, so they change sides with it.
  breath.rect.handed = true;
  hud.breathbar = breath;
  Text& state = label(w, root, "BreathState", "", rectAt(1.f, 0.f, -80.f, 552.f, 140.f, 32.f), 24.f, false);
  state.rect.handed = true;
  hud.breathstate = state;
}

// --- Scene objects ------------------------------------------------------------------------

void buildBehaviourChanger(World& w, GamePlay& gp) {
  GameObject& changer = w.create("BehaviourChanger");
  changer.setActive(false);  // shown while the player is crouched behind cover
  changer.add<changeactiveenimiesbehaviour>();
  // addTimerAndOffers copies this reference for the power offer, so it has to be set before that
  // call.
  gp.enimiesbehaviourchanger = changer;
}

// Last, so in each frame it sees what the final shot and the level
// controller did in that frame.
void buildReport(GamePlay& gp, GameObject& canvas, const FinalShotParts& finalShot) {
  auto& report = gp.object().add<MissionReport>();
  report.level = &gp;
  report.shot = finalShot.script;
  if (GameObject* t = canvas.findChild("Timer")) report.timer = t->get<leveltimer>();
  if (GameObject* p = canvas.findChild("TimeUp")) report.timeUpPanel = p;
  if (GameObject* p = canvas.findChild("MissionFailed")) report.failedPanel = p;
}

void buildIntroCamera(World& w, GamePlay& gp) {
  // A look straight down on the player's perch and the ground around it
  // while the task is shown; the pivot snaps to the player when the scene
  // starts.
  GameObject& pivot = w.create("IntroCameraPivot");
  pivot.add<transformtoplayerposition>();
  GameObject& camera = w.create("IntroCamera", &pivot);
  // The offset is local to the pivot, so the camera keeps its height of 45 above wherever the
  // pivot is moved.
  camera.setLocalPosition({0.f, 45.f, 0.f});
  camera.setLocalEulerAngles({90.f, 0.f, 0.f});
  Camera& cam = camera.add<Camera>();
  cam.priority = 20;  // above the player's view camera while it is shown
  // Despite its name, Playercamera holds this intro camera and not the view camera of the player
  // rig.
  gp.Playercamera = camera;
}

}  // namespace

void buildMissionScene(World& w) {
  const MissionTable table = loadMissionTable(missionTablePath(), w.engine().log());
  GamePlay& gp = buildGameManager(w, table);
  buildEnvironments(w, table, gp);
  buildVantagePoints(w, table, gp);

  GameObject& canvas = w.create("Canvas");
  GameObject& zoomImage = image(w, canvas, "ZoomImage", "scope", UiRect::fullScreen(),
                                Color{0.f, 0.f, 0.f, 1.f}, false).object();
  GameObject& killCoins = buildHud(w, canvas, gp);
  buildCombatHud(w, canvas);
  buildEnemyGroups(w, table, gp, killCoins);
  InputControl& input = buildPlayer(w, canvas, gp, zoomImage);
  buildTouchControls(w, canvas, gp, input);
  const FinalShotParts finalShot = addFinalShot(w, gp, input, canvas);
  buildPauseDialog(w, canvas, gp);
  // Before the offers: the power offer calms the enemies through this object.
  buildBehaviourChanger(w, gp);
  addTimerAndOffers(w, canvas, gp);
  buildLoader(w, canvas);
  buildIntroCamera(w, gp);
  buildReport(gp, canvas, finalShot);
  // The readouts beside the controls change sides with them.
  for (const char* name : {"HealthPercent", prefabs::kAmmoDisplayName, prefabs::kHealthDisplayName})
    if (GameObject* o = canvas.findChild(name)) letPlayerArrange(*o, false);
}

void registerMissionScenes() {
  addScene("gameplay", buildMissionScene);
  addScene("Gameplay", buildMissionScene);
}

}  // namespace sniper
