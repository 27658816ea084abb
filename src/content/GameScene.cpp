// The shooting range "Game" as the game's author set it up: the scoped
// rifle rig (walk and look, scope with zoom and screen effects, trigger),
// the bullet-time film (its controller, camera brain, candidate bullet and
// enemy tracks with their probe boxes and distance bands, dolly and bullet
// templates), ragdoll enemies from 10 to 140 metres, cover that blocks
// some of the camera tracks, the range's ground and scenery, and a canvas
// with crosshair, scope picture, hints, a way back to the main menu and the
// touch controls of a phone (the window's stick, look drag and FIRE, and
// the canvas's SCOPE button and zoom slider).
#include <cmath>
#include <string>
#include <vector>

#include "content/SceneCatalog.h"
#include "content/Effects.h"
#include "content/MenuWidgets.h"
#include "content/Prefabs.h"
#include "level/bullettime/Bullet.h"
#include "level/bullettime/BulletPathController.h"
#include "level/bullettime/BulletTimeController.h"
#include "level/bullettime/CameraCartController.h"
#include "level/bullettime/EnemyAnimationController.h"
#include "level/bullettime/EnemyController.h"
#include "level/bullettime/EnemyPathController.h"
#include "level/bullettime/PlayerMovementController.h"
#include "level/bullettime/PlayerShootingController.h"
#include "level/bullettime/RagdollController.h"
#include "level/bullettime/Scope.h"
#include "level/bullettime/TimeScaleController.h"
#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchButton.h"
#include "platform/render/Rendering.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Ui.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/camera/CameraBrain.h"
#include "platform/components/camera/DollyCart.h"
#include "platform/components/camera/SmoothPath.h"
#include "platform/components/camera/VirtualCamera.h"
#include "settings/ControlSettings.h"
#include "state/Keys.h"

namespace sniper {

namespace {

// Walls, sandbags and blocks of the range: the enemy camera tracks keep
// clear of this layer.
constexpr int kCoverLayer = 9;

constexpr Color kGrass{0.36f, 0.46f, 0.25f, 1.f};
constexpr Color kDirt{0.55f, 0.47f, 0.34f, 1.f};
constexpr Color kConcrete{0.62f, 0.61f, 0.58f, 1.f};
constexpr Color kSand{0.72f, 0.64f, 0.45f, 1.f};
constexpr Color kWood{0.45f, 0.32f, 0.2f, 1.f};
constexpr Color kLeaves{0.2f, 0.38f, 0.18f, 1.f};
constexpr Color kUniform{0.42f, 0.3f, 0.24f, 1.f};
constexpr Color kGunMetal{0.16f, 0.16f, 0.17f, 1.f};
constexpr Color kBrass{0.85f, 0.68f, 0.3f, 1.f};
constexpr Color kHudText{1.f, 1.f, 1.f, 0.9f};

// --- Content scripts ------------------------------------------------------------

// The scope's raise and lower animation: follows the animator's "Scope"
// flag; when the scope is up (after the raise) the screen effects and the
// scope picture show and the crosshair and rifle model hide, and the other
// way round at once when it goes down.
class ScopeAnimation : public ScriptOf<ScopeAnimation> {
 public:
  static constexpr std::string_view kClass = "ScopeAnimation";
  static constexpr double kRaiseSeconds = 0.12;

  Ref<Scope> scope;
  ObjRef scopePicture;
  ObjRef crosshair;
  ObjRef rifleModel;

  void onFrame() override {
    Scope* s = scope.get();
    if (!s || !s->animator) return;
    Animator& anim = *s->animator;
    const bool up = anim.getBool(Scope::SCOPE);
    if (up != raised_) {
      raised_ = up;
      anim.play(up ? "ScopeIn" : "ScopeOut");
      sinceChange_ = 0.0;
      if (!up) show(false);
    } else {
      sinceChange_ += world().clock().delta;
    }
    if (up && !shown_ && sinceChange_ >= kRaiseSeconds) show(true);
  }

 private:
  void show(bool scoped) {
    shown_ = scoped;
    if (scoped) scope->EnableScreenEffects();
    else scope->DisableScreenEffects();
    if (GameObject* o = scopePicture.get()) o->setActive(scoped);
    if (GameObject* o = crosshair.get()) o->setActive(!scoped);
    if (GameObject* o = rifleModel.get()) o->setActive(!scoped);
  }

  bool raised_ = false;
  bool shown_ = false;
  double sinceChange_ = 0.0;
};

// The range's scope on a touch screen: the zoom slider beside the scope and
// FIRE (the rig fires only through the scope) show while the scope is up;
// the slider and the scope's field of view follow each other both ways, so
// the wheel and a pinch move the slider too. Even steps of the slider
// multiply the magnification evenly. On the canvas, after the rig, so it
// sees this frame's scope.
class RangeScopeControls : public ScriptOf<RangeScopeControls> {
 public:
  static constexpr std::string_view kClass = "RangeScopeControls";
  static void describe(Operations<RangeScopeControls>& ops) {
    ops("OnZoomSlider", &RangeScopeControls::OnZoomSlider);
  }

  Ref<PlayerShootingController> shooting;
  Ref<Scope> scope;
  Ref<Slider> zoomslider;
  ObjRef fireStandIn;  // the window shows FIRE while this is active

  // The slider moved: the field of view from its value.
  void OnZoomSlider() {
    Scope* sc = scope.get();
    Slider* sl = zoomslider.get();
    Camera* cam = sc ? sc->scopeCamera.get() : nullptr;
    if (!cam || !sl) return;
    const float span = sl->maxValue - sl->minValue;
    const float t = span != 0.f && std::isfinite(sl->value) ? std::clamp((sl->value - sl->minValue) / span, 0.f, 1.f) : 0.f;
    const float widest = halfTan(sc->maxScopeFOV);
    cam->fieldOfView = std::clamp(2.f * glm::degrees(std::atan(widest / std::pow(maxMagnification(*sc), t))),
                                  sc->minScopeFOV, sc->maxScopeFOV);
  }

  void onFrame() override {
    PlayerShootingController* rig = shooting.get();
    Scope* sc = scope.get();
    Camera* cam = sc ? sc->scopeCamera.get() : nullptr;
    if (!rig || !cam) return;
    if (GameObject* o = fireStandIn.get()) o->setActive(rig->isScopeEnabled);
    Slider* sl = zoomslider.get();
    if (!sl) return;
    sl->object().setActive(rig->isScopeEnabled);
    const float top = std::log(maxMagnification(*sc));
    const float m = halfTan(sc->maxScopeFOV) / halfTan(std::clamp(cam->fieldOfView, sc->minScopeFOV, sc->maxScopeFOV));
    const float t = top > 0.f ? std::clamp(std::log(m) / top, 0.f, 1.f) : 0.f;
    sl->setValue(sl->minValue + t * (sl->maxValue - sl->minValue));
  }

 private:
  static float halfTan(float fov) { return std::tan(glm::radians(std::clamp(fov, 0.1f, 179.f)) * 0.5f); }
  // The narrowest view's magnification over the widest (1: no zoom range).
  static float maxMagnification(const Scope& sc) {
    return sc.maxScopeFOV > sc.minScopeFOV ? halfTan(sc.maxScopeFOV) / halfTan(sc.minScopeFOV) : 1.f;
  }
};

// The range's menu: the back button, and Esc (the window's pause key)
// freeing the pointer so the button can be clicked, or taking it back.
class RangeMenu : public ScriptOf<RangeMenu> {
 public:
  static constexpr std::string_view kClass = "RangeMenu";
  static void describe(Operations<RangeMenu>& ops) {
    ops("OnBackClick", &RangeMenu::OnBackClick);
    ops("OnPauseClick", &RangeMenu::OnPauseClick);
  }
  void OnBackClick() { world().loadScene(scenes::mainmenu); }
  void OnPauseClick() {
    auto& pointer = engine().service<PointerInput>();
    pointer.setPointerLocked(!pointer.pointerLocked());
  }
};

// The joints of an enemy's ragdoll, as the author rigs the body: each part
// hangs from its parent part at its own origin. They hold nothing while the
// parts are kinematic and take over once the ragdoll is on.
class RagdollJoints : public ScriptOf<RagdollJoints> {
 public:
  static constexpr std::string_view kClass = "RagdollJoints";
  ObjRef head;

  void onStart() override {
    auto& physics = engine().service<PhysicsWorld>();
    for (RigidBody* child : object().getAllInChildren<RigidBody>()) {
      GameObject& part = child->object();
      GameObject* up = part.parent();
      RigidBody* parent = up && up != &object() ? up->get<RigidBody>() : nullptr;
      if (!parent) continue;
      CharacterDamage::joinPart(physics, *parent, *child, &part == head.get());
    }
  }
};

// --- Small builders ----------------------------------------------------------------

// A static box with a collider: ground, walls, blocks.
GameObject& solid(World& w, GameObject& parent, std::string name, Vec3 position, Vec3 size, Color c,
                  int layer = layers::Default, const char* mesh = "cube") {
  GameObject& o = w.create(std::move(name), &parent);
  o.setPosition(position);
  o.setLocalScale(size);
  o.setLayer(layer);
  o.add<BoxCollider>(Vec3(1.f));
  o.add<MeshRenderer>(mesh, c);
  return o;
}

UiRect rect(Vec2 anchor, Vec2 offset, Vec2 size) { return UiRect{anchor, offset, size}; }

// --- Enemies ---------------------------------------------------------------------

// An enemy of the range: reaction, animation and ragdoll scripts and the
// animator on the top object; body parts with colliders and kinematic
// rigid bodies on the enemy layer, each drawn by a mesh child.
GameObject& buildEnemy(World& w, GameObject& parent, const std::string& name, Vec3 position, float yaw) {
  GameObject& root = w.create(name, &parent);
  root.setTag("Enemy");
  root.setPosition(position);
  root.setEulerAngles({0.f, yaw, 0.f});
  root.add<Animator>().stateName = "Idle";
  root.add<EnemyAnimationController>();
  root.add<RagdollController>();
  root.add<EnemyController>();
  auto& joints = root.add<RagdollJoints>();

  const SoldierBody body = buildSoldierBody(w, root, kUniform, 0.85f);
  joints.head = *body.head;
  return root;
}

// --- Camera tracks and templates ---------------------------------------------------

TemplateRef pathTemplate(std::string name, std::vector<Vec3> waypoints) {
  return makeTemplate(name, [name, waypoints](World& w) -> GameObject& {
    GameObject& root = w.create(name);
    root.add<SmoothPath>(waypoints);
    return root;
  });
}

// The dolly: a cart carrying a virtual camera that, when told to, looks at
// its target. Speed 0 lets the film set the speed; the enemy dollies keep
// their own.
TemplateRef dollyTemplate(std::string name, float speed, float fieldOfView) {
  return makeTemplate(name, [name, speed, fieldOfView](World& w) -> GameObject& {
    GameObject& root = w.create(name);
    auto& cart = root.add<DollyCart>();
    cart.speed = speed;
    cart.units = PathUnits::Distance;
    root.add<CameraCartController>().followTarget = true;
    GameObject& cam = w.create("VirtualCamera", &root);
    auto& vcam = cam.add<VirtualCamera>();
    vcam.fieldOfView = fieldOfView;
    vcam.priority = 10;
    return root;
  });
}

// The bullet: its script, a brass slug on a spinning child (its forward is
// the flight direction) and a heat trail.
TemplateRef bulletTemplate() {
  return makeTemplate("Bullet", [](World& w) -> GameObject& {
    GameObject& root = w.create("Bullet");
    auto& bullet = root.add<Bullet>();
    GameObject& visual = w.create("Visual", &root);
    placedMesh(w, visual, "Slug", "capsule", kBrass, Vec3(0.f), {0.03f, 0.06f, 0.03f}, {90.f, 0.f, 0.f});
    placedMesh(w, visual, "Band", "cube", kGunMetal, {0.012f, 0.f, -0.02f}, {0.01f, 0.03f, 0.02f});
    bullet.visualTransform = visual;
    addHeatTrail(root);
    return root;
  });
}

struct TrackLayout {
  const char* name;
  Vec3 offset;  // the candidate's placement: the track's offset from its target
  std::vector<Vec3> waypoints;
  Vec3 boxCenter;
  Vec3 boxSize;
};

template <class Controller>
Controller& candidate(World& w, GameObject& parent, const TrackLayout& layout) {
  GameObject& o = w.create(layout.name, &parent);
  o.setLocalPosition(layout.offset);
  auto& box = o.add<BoxCollider>(layout.boxSize, layout.boxCenter);
  auto& track = o.add<Controller>();
  track.path = pathTemplate(std::string(layout.name) + " Track", layout.waypoints);
  track.boxCollider = box;
  return track;
}

void buildFilm(World& w, BulletTimeController& film) {
  // Candidate tracks are templates: kept under an inactive object so their
  // probe boxes never stand in the scene's physics.
  GameObject& tracks = w.create("CameraTracks");
  tracks.setActive(false);
  GameObject& bulletTracks = w.create("BulletTracks", &tracks);
  GameObject& enemyTracks = w.create("EnemyTracks", &tracks);

  // Bullet tracks, in the bullet's own axes (+Z along the flight). The
  // camera swings from behind the bullet round one side to just ahead.
  const LayerMask notObstacles = layers::bit(layers::Npc) | layers::bit(layers::Player) |
                                 layers::bit(layers::IgnoreRaycast) | layers::bit(layers::TransparentFX);
  const TemplateRef bulletDolly = dollyTemplate("BulletDolly", 0.f, 35.f);
  struct Band {
    TrackLayout track;
    float minDistance, maxDistance;
  };
  const Band bands[] = {
      {{"BulletSwingLeft", {0.f, 0.05f, 0.f},
        {{-0.25f, 0.1f, -1.6f}, {-0.75f, 0.15f, -0.6f}, {-0.85f, 0.1f, 0.5f}, {-0.45f, 0.05f, 1.5f}, {-0.1f, 0.f, 2.2f}},
        {-0.55f, 0.08f, 0.3f}, {1.4f, 0.7f, 4.2f}},
       15.f, 160.f},
      {{"BulletSwingRight", {0.f, 0.05f, 0.f},
        {{0.25f, 0.1f, -1.6f}, {0.75f, 0.15f, -0.6f}, {0.85f, 0.1f, 0.5f}, {0.45f, 0.05f, 1.5f}, {0.1f, 0.f, 2.2f}},
        {0.55f, 0.08f, 0.3f}, {1.4f, 0.7f, 4.2f}},
       15.f, 160.f},
      {{"BulletOverhead", {0.f, 0.f, 0.f},
        {{0.f, 0.45f, -1.8f}, {0.f, 0.85f, -0.4f}, {0.2f, 0.8f, 0.9f}, {0.1f, 0.35f, 2.f}},
        {0.05f, 0.6f, 0.1f}, {1.f, 1.f, 4.2f}},
       30.f, 160.f},
      {{"BulletChase", {0.f, 0.f, 0.f},
        {{0.15f, 0.12f, -2.6f}, {0.2f, 0.1f, -1.5f}, {0.1f, 0.06f, -0.7f}},
        {0.15f, 0.1f, -1.6f}, {0.6f, 0.5f, 2.4f}},
       15.f, 60.f},
  };
  for (const Band& b : bands) {
    auto& track = candidate<BulletPathController>(w, bulletTracks, b.track);
    track.mask = notObstacles;
    BulletTrackingSetup setup;
    setup.avaliableTrack = track;
    setup.avaliableDolly = bulletDolly;
    setup.minDistance = b.minDistance;
    setup.maxDistance = b.maxDistance;
    film.bulletTackingSetup.push_back(setup);
  }

  // Enemy tracks, laid round the hit part with the shot's heading as +Z
  // (the enemy faces -Z, towards the rifle). Cover in the box rules a
  // track out; the crane also keeps clear of trees and scenery overhead.
  const TrackLayout orbitLeft{"EnemyOrbitLeft", {0.f, 0.f, 0.f},
                            {{-1.2f, 0.3f, -3.f}, {-2.6f, 0.4f, -1.2f}, {-2.8f, 0.5f, 0.8f}, {-1.6f, 0.6f, 2.4f}},
                            {-2.f, 0.3f, 0.f}, {2.4f, 1.8f, 5.6f}};
  const TrackLayout orbitRight{"EnemyOrbitRight", {0.f, 0.f, 0.f},
                             {{1.2f, 0.3f, -3.f}, {2.6f, 0.4f, -1.2f}, {2.8f, 0.5f, 0.8f}, {1.6f, 0.6f, 2.4f}},
                             {2.f, 0.3f, 0.f}, {2.4f, 1.8f, 5.6f}};
  const TrackLayout crane{"EnemyCrane", {0.f, 0.f, 0.f},
                        {{0.8f, 2.6f, -2.5f}, {0.3f, 3.2f, -0.6f}, {-0.4f, 3.4f, 1.2f}},
                        {0.f, 2.8f, -0.5f}, {2.4f, 1.4f, 4.5f}};
  struct EnemyTrack {
    const TrackLayout* layout;
    std::vector<LayerMask> excluded;
    TemplateRef dolly;
  };
  const EnemyTrack enemyTrackList[] = {
      {&orbitLeft, {kCoverLayer}, dollyTemplate("EnemyOrbitDolly", 16.f, 40.f)},
      {&orbitRight, {kCoverLayer}, dollyTemplate("EnemyOrbitDolly", 16.f, 40.f)},
      {&crane, {kCoverLayer, layers::Default}, dollyTemplate("EnemyCraneDolly", 12.f, 30.f)},
  };
  for (const EnemyTrack& t : enemyTrackList) {
    auto& track = candidate<EnemyPathController>(w, enemyTracks, *t.layout);
    track.excludedMasks = t.excluded;
    TargetTrackingSetup setup;
    setup.avaliableTrack = track;
    setup.avaliableDolly = t.dolly;
    film.enemyTrackingSetup.push_back(setup);
  }
}

// --- Range -------------------------------------------------------------------------

void buildRange(World& w) {
  auto& render = w.engine().service<RenderSettings>();
  render.skybox = "day";
  render.ambientLight = Color{0.55f, 0.56f, 0.52f, 1.f};

  GameObject& range = w.create("Range");
  solid(w, range, "Ground", {0.f, -0.5f, 60.f}, {400.f, 1.f, 400.f}, kGrass);
  // The firing point and the lanes' dirt strips.
  placedMesh(w, range, "FiringPoint", "cube", kConcrete, {0.f, 0.01f, -1.f}, {4.f, 0.02f, 3.f});
  for (float x : {-9.f, -3.f, 3.f, 9.f})
    placedMesh(w, range, "Lane", "cube", kDirt, {x, 0.005f, 75.f}, {2.5f, 0.01f, 145.f});
  // Distance posts every 25 metres along both sides.
  for (int m = 25; m <= 150; m += 25) {
    const float z = static_cast<float>(m);
    for (float x : {-16.f, 16.f}) {
      GameObject& post = solid(w, range, "Post " + std::to_string(m) + "m", {x, 0.75f, z}, {0.15f, 1.5f, 0.15f}, kWood);
      placedMesh(w, post, "Sign", "cube", Color{0.9f, 0.85f, 0.2f, 1.f}, {0.f, 0.55f, 0.f}, {4.f, 0.3f, 0.3f});
    }
  }
  // Tree lines beyond the lanes, and a berm behind the last targets.
  for (int i = 0; i < 14; ++i) {
    const float z = 10.f + 11.f * static_cast<float>(i);
    for (float side : {-1.f, 1.f}) {
      GameObject& tree = w.create("Tree", &range);
      tree.setPosition({side * (22.f + 3.f * static_cast<float>(i % 3)), 0.f, z});
      tree.setLocalScale(Vec3(3.f + static_cast<float>(i % 2)));
      tree.add<MeshRenderer>("tree", kLeaves);
    }
  }
  solid(w, range, "Berm", {0.f, 2.f, 165.f}, {60.f, 4.f, 6.f}, kDirt);
}

struct EnemySpot {
  const char* name;
  Vec3 position;
};

constexpr EnemySpot kEnemies[] = {
    {"Enemy_10m", {2.5f, 0.f, 10.f}},   // too close for the film: drops at once
    {"Enemy_25m", {-4.f, 0.f, 25.f}},
    {"Enemy_45m", {7.f, 0.f, 45.f}},    // a wall on his right
    {"Enemy_70m", {-9.f, 0.f, 70.f}},   // behind sandbags
    {"Enemy_110m", {4.f, 0.f, 110.f}},
    {"Enemy_140m", {-2.f, 0.f, 140.f}},
};

void buildEnemies(World& w) {
  GameObject& group = w.create("Enemies");
  for (const EnemySpot& spot : kEnemies) buildEnemy(w, group, spot.name, spot.position, 180.f);

  // Cover: the wall takes away the camera's swing on the right of the
  // 45 m shot and the enemy orbit on that side; the sandbags rule out both
  // low orbits round the 70 m enemy, who is filmed from the crane.
  GameObject& cover = w.create("Cover");
  solid(w, cover, "Wall_East", {8.2f, 1.5f, 45.f}, {0.5f, 3.f, 5.f}, kConcrete, kCoverLayer, "wall");
  GameObject& bags = solid(w, cover, "Sandbags_West", {-9.f, 0.5f, 68.2f}, {3.f, 1.f, 0.8f}, kSand, kCoverLayer);
  placedMesh(w, bags, "Bags", "sandbag", kSand, {0.f, -0.5f, 0.f}, {1.f, 2.1f, 1.2f});
  solid(w, cover, "Block_Centre", {0.5f, 0.6f, 90.f}, {2.f, 1.2f, 1.f}, kConcrete, kCoverLayer);
}

// --- Rig ------------------------------------------------------------------------------

struct Rig {
  PlayerShootingController* shooting = nullptr;
  PlayerMovementController* movement = nullptr;
  Scope* scope = nullptr;
  GameObject* rifleModel = nullptr;
};

Rig buildRig(World& w, BulletTimeController& film) {
  Rig rig;
  GameObject& player = w.create("Player");
  player.setTag("Player");
  player.setLayer(layers::Player);
  player.add<CapsuleCollider>(0.35f, 1.8f, Vec3(0.f, 0.9f, 0.f));
  auto& body = player.add<RigidBody>(60.f, false);
  body.setFreezeRotation(true);
  body.linearDamping = 0.95f;
  auto& movement = player.add<PlayerMovementController>();
  auto& shooting = player.add<PlayerShootingController>();

  GameObject& pivot = w.create("RiflePivot", &player);
  pivot.setLocalPosition({0.f, 1.6f, 0.f});
  GameObject& view = w.create("ViewCamera", &pivot);
  auto& cam = view.add<Camera>();
  cam.fieldOfView = 60.f;
  cam.isMain = true;
  cam.nearClip = 0.05f;
  // The scoped rifle in the hands, low on the right; hidden while the
  // scope is up. The muzzle stays on the pivot, at the barrel's end.
  GameObject& rifle = w.create("Rifle", &pivot);
  rifle.setLocalPosition({0.22f, -0.22f, 0.45f});
  placedMesh(w, rifle, "Mesh", "rifle", kGunMetal, {0.f, 0.f, 0.27f}, Vec3(0.9f));  // modelled to scale
  GameObject& muzzle = w.create("Muzzle", &pivot);
  muzzle.setLocalPosition({0.22f, -0.19f, 1.07f});

  // The scope: the animator behind its "Scope" flag, and the screen-effect
  // volume the raised scope switches on (the lens distortion follows it).
  GameObject& scopeObject = w.create("Scope", &pivot);
  scopeObject.setLocalPosition({0.22f, -0.15f, 0.5f});
  scopeObject.add<Animator>().stateName = "ScopeOut";
  auto& scope = scopeObject.add<Scope>();
  GameObject& effects = w.create("ScopeEffects");
  effects.setActive(false);
  addScopeDistortion(w, view, &effects);
  scope.screenEffectVolume = effects;
  scope.scopeCamera = cam;
  scope.minScopeFOV = 6.f;
  scope.maxScopeFOV = 60.f;
  scope.scopeFOVChangeSpeed = 300.f;

  movement.scope = scope;
  movement.rifleTransformParent = pivot;
  movement.moveSpeed = 40000.f;
  movement.rotationSpeed = 100.f;
  // The player's look settings: the scoped one at the narrowest zoom.
  Engine& e = w.engine();
  movement.minMouseSensivity = 0.12f * ControlSettings::GetScopedSensitivity(e);
  movement.maxMouseSensivity = 1.f * ControlSettings::GetLookSensitivity(e);
  movement.invertLook = ControlSettings::GetInvertLook(e);

  shooting.bulletTimeController = film;
  shooting.bulletTemplate = bulletTemplate();
  shooting.bulletSpawnTransform = muzzle;
  shooting.scope = scope;
  shooting.shootingForce = 30.f;
  shooting.minDistanceToPlayAnimation = 15.f;

  rig.shooting = &shooting;
  rig.movement = &movement;
  rig.scope = &scope;
  rig.rifleModel = &rifle;
  return rig;
}

// --- Canvas ------------------------------------------------------------------------------

// The same controls as a mission's, in the same places and arranged by the
// player the same way: the window draws the stick, the look area and FIRE
// (its stand-in "Fire" shows while the scope is up); SCOPE sits where the
// mission's ZOOM does and shares its saved place, and the zoom slider
// stands beside the scope.
void buildTouchControls(World& w, GameObject& canvas, const Rig& rig) {
  GameObject& controls = w.create("Controls", &canvas);
  // The player's hand, control size and control places.
  controls.add<ControlSettings>();
  GameObject& fire = w.create("Fire", &controls);
  fire.setActive(false);

  GameObject& scopeButton = w.create("Zoom", &controls);
  menus::makeButton(w, scopeButton, "SCOPE", menus::rectAt(1.f, 0.f, -480.f, 230.f, 160.f, 160.f),
                    scopeButton.add<TouchButton>(std::string(PlayerShootingController::SCOPE_BUTTON)),
                    "Tap", {}, Color{1.f, 1.f, 1.f, 0.35f}, 40.f);
  for (const auto& c : scopeButton.components())
    if (auto* widget = dynamic_cast<Widget*>(c.get())) widget->rect.arranged = true;

  GameObject& sliderObject = w.create("ZoomSlider", &controls);
  sliderObject.setActive(false);
  Slider& slider = sliderObject.add<Slider>();
  slider.rect = menus::rectAt(1.f, 0.5f, -330.f, 80.f, 70.f, 480.f);
  slider.rect.handed = true;  // beside FIRE, on whichever side it is
  slider.color = Color{1.f, 1.f, 1.f, 0.6f};

  auto& scope = controls.add<RangeScopeControls>();
  scope.shooting = *rig.shooting;
  scope.scope = *rig.scope;
  scope.zoomslider = slider;
  scope.fireStandIn = fire;
  slider.onValueChanged.push_back({Ref<Script>(&scope), "OnZoomSlider", ""});
}

GameObject& buildCanvas(World& w, const Rig& rig) {
  GameObject& canvas = w.create("Canvas");
  auto& menu = canvas.add<RangeMenu>();

  GameObject& crosshair = w.create("Crosshair", &canvas);
  auto line = [&](const char* name, Vec2 size) {
    GameObject& o = w.create(name, &crosshair);
    auto& img = o.add<Image>();
    img.sprite = "crosshair";
    img.rect = rect({0.5f, 0.5f}, {0.f, 0.f}, size);
    img.color = Color{1.f, 1.f, 1.f, 0.8f};
  };
  line("Horizontal", {36.f, 3.f});
  line("Vertical", {3.f, 36.f});

  GameObject& picture = w.create("ScopeOverlay", &canvas);
  auto& overlay = picture.add<Image>();
  overlay.sprite = "scope";
  overlay.rect = UiRect::fullScreen();
  overlay.color = Color{0.f, 0.f, 0.f, 1.f};
  picture.setActive(false);

  GameObject& hint = w.create("Hint", &canvas);
  auto& text = hint.add<Text>(
      "RIGHT MOUSE scope   WHEEL zoom   LEFT MOUSE fire   WASD walk   ESC free the pointer");
  text.rect = rect({0.5f, 1.f}, {0.f, -50.f}, {1500.f, 50.f});
  text.fontSize = 30.f;
  text.color = kHudText;

  GameObject& back = w.create("Back", &canvas);
  auto& img = back.add<Image>();
  img.sprite = "button";
  img.rect = rect({0.f, 1.f}, {130.f, -130.f}, {200.f, 80.f});
  img.color = Color{0.2f, 0.22f, 0.25f, 0.85f};
  auto& button = back.add<Button>();
  button.rect = img.rect;
  button.color = img.color;
  button.onClick.push_back({Ref<Script>(&menu), "OnBackClick", ""});
  GameObject& caption = w.create("Label", &back);
  auto& label = caption.add<Text>("BACK");
  label.rect = img.rect;
  label.color = kHudText;

  buildTouchControls(w, canvas, rig);

  auto& animation = rig.scope->object().add<ScopeAnimation>();
  animation.scope = *rig.scope;
  animation.scopePicture = picture;
  animation.crosshair = crosshair;
  animation.rifleModel = rig.rifleModel;
  return canvas;
}

void buildGame(World& w) {
  // The film first: its per-frame check runs before the rig's.
  GameObject& filmObject = w.create("BulletTime");
  filmObject.add<TimeScaleController>().slowTimeScale = 0.1f;
  auto& film = filmObject.add<BulletTimeController>();
  film.distanceToChangeCamera = 3.f;
  film.finishingCameraDuration = 2.5f;

  GameObject& brainObject = w.create("BulletTimeCamera");
  auto& lens = brainObject.add<Camera>();
  lens.fieldOfView = 35.f;
  lens.priority = 10;
  lens.nearClip = 0.02f;
  film.cameraBrain = brainObject.add<CameraBrain>();
  brainObject.setActive(false);

  buildFilm(w, film);
  buildRange(w);
  buildEnemies(w);
  Rig rig = buildRig(w, film);
  GameObject& canvas = buildCanvas(w, rig);
  film.canvas = canvas;
  film.shootingController = *rig.shooting;
}

}  // namespace

void registerGameScene() {
  addScene("Game", buildGame);
}

}  // namespace sniper
