// The player rig, the enemy soldier and cover boxes as this game sets them
// up on the shooter framework: hierarchy, numbers, meshes and colours.
#include "content/Prefabs.h"
#include "content/RifleTable.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "level/EquippedRifle.h"
#include "state/Keys.h"
#include "platform/core/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "platform/core/World.h"
#include "platform/components/fps/AmmoDisplay.h"
#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/HealthDisplay.h"
#include "platform/components/fps/NavAgent.h"
#include "platform/components/fps/NpcAttack.h"
#include "platform/components/fps/PlayerCharacter.h"
#include "platform/components/fps/ScopeOptics.h"
#include "platform/components/fps/Weapon.h"
#include "platform/components/fps/WeaponList.h"
#include "state/Keys.h"

namespace sniper {

namespace {

// Puts together object trees for a player rig, a soldier and a cover box, reading the guns from
// kWeapons and the soldier's joints, shapes and masses from kParts. buildPlayerRig makes camera,
// guns, body models and displays first and links their components at the end, when both sides of
// each link exist. buildSoldier creates the root with its scripts, calls buildSoldierBody, then
// uses the returned parts to set the eyes, head part and muzzle. Drawn shapes mostly go through
// meshChild, which keeps their scale off the object that carries the joint or script.
struct WeaponStats {
  const char* name;
  // Besides naming the mesh, this text picks the scaling in buildPlayerRig: exactly "rifle" is
  // scaled evenly, and other names get the small box size.
  const char* mesh;
  // The magazine value sets both the capacity and the rounds loaded at the start, so a weapon
  // begins with a full magazine.
  int magazine, ammo, maxAmmo;
  // Damage also decides recoil in buildPlayerRig, so raising it to 100 or more changes the kick as
  // well. A smaller zoomFov magnifies more: the shop rifles go from 30 down to 18.
  float damage, range, interval, reloadTime, zoomFov;
  // Its negation becomes lodgesInBody, so in this table the Knife alone leaves nothing in the
  // body.
  bool doesNotReload;
  const char* sound;
};

// Weapons 0..14 are the framework's general arsenal (not carried in this
// game), each with a one-step scope; 15..19 are the gun shop's five rifles
// in shop order, whose scopes come from the rifle table.
constexpr WeaponStats kWeapons[prefabs::kWeaponCount] = {
    {"Knife", "knife", 0, 0, 0, 60.f, 2.5f, 0.6f, 0.f, 50.f, true, "knife"},
    {"Pistol", "pistol", 12, 36, 120, 25.f, 60.f, 0.3f, 1.4f, 50.f, false, "pistolshot"},
    {"Revolver", "pistol", 6, 24, 60, 45.f, 80.f, 0.6f, 2.2f, 50.f, false, "pistolshot"},
    {"SMG", "rifle", 30, 90, 300, 18.f, 80.f, 0.09f, 1.8f, 50.f, false, "shot"},
    {"Shotgun", "rifle", 8, 24, 64, 70.f, 25.f, 0.9f, 2.6f, 50.f, false, "shotgun"},
    {"Assault Rifle", "rifle", 30, 90, 300, 30.f, 200.f, 0.11f, 2.f, 45.f, false, "shot"},
    {"Carbine", "rifle", 30, 90, 300, 28.f, 180.f, 0.1f, 1.9f, 45.f, false, "shot"},
    {"Battle Rifle", "rifle", 20, 60, 200, 40.f, 300.f, 0.15f, 2.2f, 42.f, false, "shot"},
    {"Machine Gun", "rifle", 100, 200, 400, 30.f, 250.f, 0.08f, 4.f, 45.f, false, "shot"},
    {"Marksman Rifle", "rifle", 10, 30, 100, 60.f, 500.f, 0.4f, 2.4f, 35.f, false, "shot"},
    {"Crossbow", "rifle", 1, 10, 30, 100.f, 150.f, 1.5f, 1.5f, 40.f, false, "crossbow"},
    {"Grenade Launcher", "rifle", 1, 6, 12, 150.f, 120.f, 1.2f, 2.f, 50.f, false, "launcher"},
    {"Rocket Launcher", "rifle", 1, 3, 6, 200.f, 300.f, 2.f, 3.f, 45.f, false, "launcher"},
    {"Flare Gun", "pistol", 1, 5, 10, 10.f, 60.f, 1.f, 1.5f, 50.f, false, "pistolshot"},
    {"Minigun", "rifle", 200, 400, 800, 25.f, 200.f, 0.05f, 5.f, 50.f, false, "shot"},
    {"Hunter", "rifle", 5, 20, 100, 100.f, 1200.f, 1.2f, 2.2f, 0.f, false, "shot"},
    {"Ranger", "rifle", 6, 24, 100, 110.f, 1300.f, 1.1f, 2.1f, 0.f, false, "shot"},
    {"Falcon", "rifle", 7, 28, 100, 125.f, 1500.f, 1.f, 2.f, 0.f, false, "shot"},
    {"Viper", "rifle", 8, 32, 120, 140.f, 1600.f, 0.9f, 1.9f, 0.f, false, "shot"},
    {"Titan", "rifle", 10, 40, 150, 160.f, 2000.f, 0.8f, 1.8f, 0.f, false, "shot"},
};

static_assert(prefabs::kWeaponCount - kShopRifleFirst == kRifleCount);

constexpr Color kSkin{0.78f, 0.60f, 0.48f, 1.f};
constexpr Color kSleeve{0.27f, 0.30f, 0.2f, 1.f};
constexpr Color kGunMetal{0.16f, 0.16f, 0.17f, 1.f};

std::string twoDigits(int i) {
  char buf[8];
  // Zero padding gives 7 as "07", so numbered names have one width and sort in number order up to
  // 99. Longer numbers simply widen, and snprintf never writes past the buffer.
  std::snprintf(buf, sizeof buf, "%02d", i);
  return buf;
}

// A drawn box, sphere or capsule as a child on its parent's layer, so parts
// keep a unit scale.
GameObject& meshChild(World& world, GameObject& parent, const char* mesh, const Vec3& center,
                      const Vec3& size, Color color) {
  GameObject& m = placedMesh(world, parent, "Mesh", mesh, color, center, size);
  m.setLayer(parent.layer());
  return m;
}

// Takes the first live top-level canvas that belongs to the current scene. One that is kept across
// loads is passed over, since displays put under it would outlive the scene they were made for.
GameObject* sceneCanvas(World& world) {
  for (GameObject* r : world.roots())
    if (r->name() == "Canvas" && !r->keptAcrossLoads() && !r->destroyed()) return r;
  return &world.create("Canvas");
}

struct BodyPart {
  const char* name;
  // Has to be smaller than the row's own index, because parts are made in table order. Positions
  // add up along the chain: Pelvis 0.95, Chest 1.05, Head 1.55 above the root.
  int parent;  // index into the parts made so far, -1 for the root
  Vec3 local;  // joint position in the parent
  ColliderShape shape;
  Vec3 size;    // box extents / sphere radius in x / capsule radius, height
  // Limbs hang from their joint: an upper arm 0.62 long is centred at -0.31, which puts its top
  // end on the shoulder.
  Vec3 center;  // shape centre from the joint
  float mass;
};

// Joint origins, so the ragdoll bends where a body does. Facing +Z.
constexpr BodyPart kParts[] = {
    {"Pelvis", -1, {0.f, 0.95f, 0.f}, ColliderShape::Box, {0.34f, 0.2f, 0.22f}, {0.f, 0.f, 0.f}, 12.f},
    {"Chest", 0, {0.f, 0.1f, 0.f}, ColliderShape::Box, {0.4f, 0.5f, 0.25f}, {0.f, 0.25f, 0.f}, 20.f},
    {"Head", 1, {0.f, 0.5f, 0.f}, ColliderShape::Sphere, {0.12f, 0.f, 0.f}, {0.f, 0.14f, 0.f}, 5.f},
    {"UpperArmL", 1, {-0.26f, 0.45f, 0.f}, ColliderShape::Capsule, {0.06f, 0.62f, 0.f}, {0.f, -0.31f, 0.f}, 4.f},
    {"UpperArmR", 1, {0.26f, 0.45f, 0.f}, ColliderShape::Capsule, {0.06f, 0.62f, 0.f}, {0.f, -0.31f, 0.f}, 4.f},
    {"ThighL", 0, {-0.1f, -0.08f, 0.f}, ColliderShape::Capsule, {0.08f, 0.88f, 0.f}, {0.f, -0.44f, 0.f}, 10.f},
    {"ThighR", 0, {0.1f, -0.08f, 0.f}, ColliderShape::Capsule, {0.08f, 0.88f, 0.f}, {0.f, -0.44f, 0.f}, 10.f},
};

// The first-person camera at eye height, aiming the rifle.
Camera& addPlayerCamera(World& world, GameObject& root, FpsPlayer& player) {
  GameObject& camObj = world.create(prefabs::kMainCameraName, &root);
  camObj.setTag("MainCamera");
  camObj.setLayer(layers::Player);
  camObj.setLocalPosition({0.f, player.standEyeHeight, 0.f});
  auto& cam = camObj.add<Camera>();
  cam.isMain = true;
  cam.fieldOfView = player.normalFov;
  cam.priority = 10;
  camObj.add<CameraControl>();
  camObj.add<AudioSource>();
  return cam;
}

// What the player sees of himself below the view: two forearms in sleeves
// on the rifle, and the muzzle with its own flash.
struct ViewModel {
  GameObject* gun;
  GameObject* flash;
};

ViewModel addViewModel(World& world, GameObject& camObj) {
  GameObject& gun = world.create(prefabs::kGunAndHandName, &camObj);
  gun.setLocalPosition({0.22f, -0.22f, 0.45f});
  GameObject& arms = world.create("Arms", &gun);
  // From the elbows below the view to the hands on the rifle's grip and
  // fore-end.
  const auto forearm = [&](const Vec3& elbow, const Vec3& hand) {
    const Vec3 along = hand - elbow;
    const float length = glm::length(along);
    meshChild(world, arms, "capsule", (elbow + hand) * 0.5f, {0.075f, length * 0.5f, 0.075f}, kSleeve)
        .setLocalRotation(Quat(kUp, along / length));
    meshChild(world, arms, "sphere", hand, Vec3(0.06f), kSkin);
  };
  forearm({0.13f, -0.2f, -0.12f}, {0.f, -0.075f, 0.1f});   // trigger hand
  forearm({-0.22f, -0.24f, 0.06f}, {0.f, -0.06f, 0.37f});  // supporting hand
  GameObject& muzzle = world.create(prefabs::kMuzzleName, &gun);
  muzzle.setLocalPosition({0.f, 0.03f, 0.62f});
  GameObject& ownFlash = world.create("MuzzleFlash", &muzzle);
  auto& ownFlashMesh = ownFlash.add<MeshRenderer>("sphere", Color{1.f, 0.8f, 0.35f, 1.f});
  ownFlashMesh.castShadows = false;
  ownFlashMesh.emission = 1.f;
  ownFlash.setLocalScale({0.12f, 0.12f, 0.2f});
  ownFlash.setActive(false);
  return {&gun, &ownFlash};
}

// Every weapon of the table, its model under the gun and its weapon under
// the list, all put away.
void addWeapons(World& world, WeaponList& list, const ViewModel& view, const FpsPlayer& player) {
  for (int i = 0; i < prefabs::kWeaponCount; ++i) {
    const WeaponStats& stats = kWeapons[i];
    GameObject& model = world.create("Rifle" + twoDigits(i), view.gun);
    // The rifle mesh is modelled to scale in one unit of length, so it scales
    // evenly; pistols and knives are plain boxes of a hand-held size.
    const bool rifle = stats.mesh == std::string("rifle");
    const float length = rifle ? 0.9f : 0.3f;
    meshChild(world, model, stats.mesh, {0.f, 0.f, length * 0.3f},
              rifle ? Vec3(length) : Vec3{0.05f, 0.09f, length},
              i >= kShopRifleFirst ? Color{0.2f + 0.08f * float(i - kShopRifleFirst), 0.18f, 0.15f, 1.f}
                                 : kGunMetal);
    model.setActive(false);

    GameObject& wo = world.create("Weapon" + twoDigits(i), &list.object());
    auto& w = wo.add<Weapon>();
    w.weaponNumber = i;
    w.displayName = stats.name;
    w.magazineSize = stats.magazine;
    w.loaded = stats.magazine;
    w.ammo = stats.ammo;
    w.maxAmmo = stats.maxAmmo;
    w.damage = stats.damage;
    w.range = stats.range;
    w.fireInterval = stats.interval;
    w.reloadTime = stats.reloadTime;
    if (i >= kShopRifleFirst) {
      const RifleData& rifle = kRifles[i - kShopRifleFirst];
      w.zoomFov = rifle.zoomFov;
      w.maxMagnification = rifle.maxMagnification;
      w.sway = rifle.sway;
    } else {
      w.zoomFov = stats.zoomFov;
      w.maxMagnification = optics::magnificationOf(stats.zoomFov, player.normalFov);
    }
    w.doesNotReload = stats.doesNotReload;
    w.fireSound = stats.sound;
    w.lodgesInBody = !stats.doesNotReload;
    w.recoil = stats.damage >= 100.f ? 2.5f : 1.f;
    w.model = model;
    w.muzzleFlash = *view.flash;
    wo.add<AudioSource>();
    wo.setActive(false);
    list.weapons.push_back(wo);
  }
  // Nothing is carried as authored: the list carries the rifle it starts
  // with, so no rifle the player has not equipped can be switched to.
}

// The shop's characters, each only the body below the view (the
// first-person camera sits above it), all hidden.
void addCharacterModels(World& world, GameObject& root, FpsPlayer& player) {
  GameObject& characters = world.create(prefabs::kCharactersName, &root);
  for (int i = 0; i < keys::characterCount; ++i) {
    GameObject& c = world.create("Character" + std::to_string(i), &characters);
    c.add<PlayerCharacter>().characterIndex = i;
    c.add<Animator>();
    meshChild(world, c, "cube", {0.f, 1.f, -0.22f}, {0.45f, 0.7f, 0.25f}, prefabs::kCharacterUniforms[i]);
    meshChild(world, c, "cube", {0.f, 0.35f, -0.1f}, {0.35f, 0.7f, 0.22f}, prefabs::kCharacterUniforms[i]);
    c.setActive(false);
    player.characterModels.push_back(c);
  }
}

// The health and ammunition readouts on the canvas.
void addPlayerHud(World& world, GameObject& canvas, FpsPlayer& player) {
  GameObject& health = world.create(prefabs::kHealthDisplayName, &canvas);
  auto& healthText = health.add<Text>("100");
  healthText.rect.anchor = {0.06f, 0.93f};
  healthText.rect.size = {160.f, 60.f};
  player.healthDisplays.push_back(health.add<HealthDisplay>());
  GameObject& ammo = world.create(prefabs::kAmmoDisplayName, &canvas);
  auto& ammoText = ammo.add<Text>("0 / 0");
  ammoText.rect.anchor = {0.92f, 0.08f};
  ammoText.rect.size = {220.f, 60.f};
  player.ammoDisplay = ammo.add<AmmoDisplay>();
}

}  // namespace

GameObject& buildPlayerRig(World& world, GameObject* canvas) {
  GameObject& root = world.create(prefabs::kPlayerName);
  root.setTag("Player");
  root.setLayer(layers::Player);
  auto& player = root.add<FpsPlayer>();
  root.add<CapsuleCollider>(0.35f, 1.8f, Vec3(0.f, 0.9f, 0.f));
  root.add<RigidBody>(80.f, true);
  root.add<AudioSource>();

  Camera& cam = addPlayerCamera(world, root, player);
  GameObject& camObj = cam.object();
  auto& control = *camObj.get<CameraControl>();
  GameObject& weaponRoot = world.create(prefabs::kWeaponRootName, &camObj);
  GameObject& listObj = world.create(prefabs::kWeaponListName, &weaponRoot);
  auto& list = listObj.add<WeaponList>();
  list.firstWeapon = kShopRifleFirst;
  listObj.add<EquippedRifle>();
  const ViewModel view = addViewModel(world, camObj);
  addWeapons(world, list, view, player);
  // The arms and rifle in view cast no shadow into the world: they sway and
  // kick with every move of the view and drop out of it behind the scope,
  // so their shadow would only crawl over the ground at the player's feet
  // and make the shadow map be drawn again every frame.
  for (MeshRenderer* mesh : view.gun->getAllInChildren<MeshRenderer>(true)) mesh->castShadows = false;
  addCharacterModels(world, root, player);
  addPlayerHud(world, canvas ? *canvas : *sceneCanvas(world), player);

  player.camera = cam;
  player.cameraControl = control;
  control.weaponRoot = weaponRoot;
  control.viewModel = *view.gun;
  control.player = player;
  list.player = player;
  return root;
}

// Walks kParts once, making each part under its parent with collider, body and mesh. The root is
// only parented to and read for its index; its tag, layer and scripts are the caller's business.
SoldierBody buildSoldierBody(World& world, GameObject& root, Color uniform,
                             std::optional<float> angularDamping) {
  GameObject* parts[std::size(kParts)] = {};
  for (std::size_t i = 0; i < std::size(kParts); ++i) {
    const BodyPart& part = kParts[i];
    // A parent that comes later in the table would still be null here, and the part would land at
    // the top of the scene instead of in the body.
    GameObject& p = world.create(part.name, part.parent < 0 ? &root : parts[part.parent]);
    // Hits land on these parts, since buildSoldier gives the root no collider; they carry "Flesh"
    // while the root carries "Enemy".
    p.setTag("Flesh");
    p.setLayer(layers::Npc);
    p.setLocalPosition(part.local);
    Vec3 meshSize;
    const char* mesh = "cube";
    switch (part.shape) {
      case ColliderShape::Box:
        p.add<BoxCollider>(part.size, part.center);
        meshSize = part.size;
        break;
      case ColliderShape::Sphere:
        p.add<SphereCollider>(part.size.x, part.center);
        // The sphere mesh is one unit across, so the head's radius of 0.12 becomes a scale of
        // 0.24.
        meshSize = Vec3(2.f * part.size.x);
        mesh = "sphere";
        break;
      case ColliderShape::Capsule:
        // An arm of radius 0.06 and height 0.62 gets the mesh scale {0.12, 0.31, 0.12}, so what is
        // drawn matches what is hit.
        p.add<CapsuleCollider>(part.size.x, part.size.y, part.center);
        // The capsule mesh is two units from tip to tip.
        meshSize = {2.f * part.size.x, 0.5f * part.size.y, 2.f * part.size.x};
        mesh = "capsule";
        break;
    }
    auto& body = p.add<RigidBody>(part.mass, true);
    // One number for all parts of a soldier, taken from its root. Adding 1 keeps it above zero
    // even for index 0.
    body.selfCollisionGroup = static_cast<int>(root.ref().index) + 1;
    // Tests whether a value was given, not what it is, so an explicit 0 does replace the default.
    if (angularDamping) body.angularDamping = *angularDamping;
    // Skin is chosen by shape and not by name: another sphere in the table would be skin-coloured
    // too.
    meshChild(world, p, mesh, part.center, meshSize, part.shape == ColliderShape::Sphere ? kSkin : uniform);
    parts[i] = &p;
  }
  // Follows the chest, also when the body moves as a ragdoll. Its origin is 1.35 above the root.
  GameObject& rifle = world.create("Rifle", parts[1]);
  rifle.setLocalPosition({0.16f, 0.3f, 0.3f});
  meshChild(world, rifle, "rifle", {0.f, 0.f, 0.f}, Vec3(0.9f), kGunMetal);  // modelled to scale
  // Relies on the first three rows of kParts being Pelvis, Chest and Head; reordering them would
  // return the wrong parts.
  return {parts[0], parts[1], parts[2], &rifle};
}

GameObject& buildSoldier(World& world, const SoldierOptions& options, GameObject* parent) {
  GameObject& root = world.create(options.name, parent);
  root.setTag("Enemy");
  root.setLayer(layers::Npc);
  root.setPosition(options.position);
  root.setRotation(eulerToQuat({0.f, options.yaw, 0.f}));

  auto& damage = root.add<CharacterDamage>();
  damage.health = options.health;
  damage.bodyStayTime = options.bodyStayTime;
  auto& ai = root.add<EnemyAI>();
  ai.shootingRange = options.shootingRange;
  ai.attackRange = options.attackRange;
  ai.hearingRange = options.hearingRange;
  auto& attack = root.add<NpcAttack>();
  attack.damage = options.damage;
  attack.inaccuracy = options.inaccuracy;
  attack.fireInterval = options.fireInterval;
  auto& nav = root.add<NavAgent>();
  nav.patrolPoints = options.patrol;
  nav.setEnabled(!options.patrol.empty());
  // The soldier's shots and cries come from where he stands, fainter the
  // farther he is: full within 40 m, a fifth at 200 m.
  auto& voice = root.add<AudioSource>();
  voice.spatialBlend = 1.f;
  voice.minDistance = 40.f;
  voice.maxDistance = 2000.f;
  root.add<Animator>();

  const SoldierBody body = buildSoldierBody(world, root, options.uniform);
  for (MeshRenderer* mesh : root.getAllInChildren<MeshRenderer>(true)) mesh->rim = options.rim;
  damage.headPart = *body.head;
  ai.eyes = *body.head;
  GameObject& rifle = *body.rifle;
  GameObject& muzzle = world.create("Muzzle", &rifle);
  muzzle.setLocalPosition({0.f, 0.f, 0.42f});
  // Big and bright enough to catch the eye through the scope at 200 m.
  GameObject& flash = world.create("MuzzleFlash", &muzzle);
  auto& flashMesh = flash.add<MeshRenderer>("sphere", Color{1.f, 0.85f, 0.3f, 1.f});
  flashMesh.castShadows = false;
  flashMesh.emission = 1.f;
  flash.setLocalScale(Vec3(0.4f));
  flash.setActive(false);
  attack.flashTime = 0.09f;
  attack.muzzle = muzzle;
  attack.muzzleFlash = flash;
  return root;
}

GameObject& buildCover(World& world, const Vec3& position, const Vec3& size, GameObject* parent,
                       Color color) {
  GameObject& cover = world.create("Cover", parent);
  cover.setPosition(position);
  // Stretches the unit collider and the unit cube together, so they cannot drift apart. The
  // position is the box's centre: one 1 high standing on ground at 0 needs y = 0.5. Anything
  // parented to the cover would be stretched as well.
  cover.setLocalScale(size);
  cover.add<BoxCollider>(Vec3(1.f));
  cover.add<MeshRenderer>("cube", color);
  return cover;
}

ShopRifleFigures shopRifleFigures(int k) {
  const int rifle = std::clamp(k, 0, keys::gunCount - 1);
  const WeaponStats& w = kWeapons[kShopRifleFirst + rifle];
  return {w.damage, kRifles[rifle].zoomFov, w.magazine, FpsPlayer{}.normalFov, kRifles[rifle].maxMagnification};
}

GameObject& placedMesh(World& w, GameObject& parent, const char* name, const char* mesh, Color c,
                       Vec3 localPosition, Vec3 scale, Vec3 euler) {
  GameObject& o = w.create(name, &parent);
  o.setLocalPosition(localPosition);
  o.setLocalScale(scale);
  o.setLocalEulerAngles(euler);
  o.add<MeshRenderer>(mesh, c);
  return o;
}

}  // namespace sniper
