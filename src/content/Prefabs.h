// Builders of the mission scene's ready-made objects: the first-person
// player rig and the enemy soldier (both on the platform's shooter
// framework), and cover boxes. Each builder makes a fresh object tree and
// returns its root; the mission scene places it, adds the game's own
// scripts (input mapping on the player root, corpse remover on each
// soldier root) and fills their fields from the parts named below.
//
// Player rig ("Player", tag "Player", layer Player):
//   Player                     FpsPlayer, CapsuleCollider, RigidBody (kinematic), AudioSource
//     MainCamera               Camera (isMain), CameraControl, AudioSource
//       WeaponRoot             (CameraControl::weaponRoot)
//         Weapons              WeaponList; children Weapon00..Weapon19 (inactive until selected)
//       GunAndHand             the first-person arms and rifle models (Arms, Rifle00..Rifle19)
//         Muzzle               muzzle point (forward = the view)
//     Characters
//       Character0..7          inactive; PlayerCharacter, Animator, MeshRenderer
//   <canvas>/HealthDisplay     HealthDisplay, Text
//   <canvas>/AmmoDisplay       AmmoDisplay, Text
// Soldier ("Soldier", tag "Enemy", layer Npc on every body part):
//   Soldier                    CharacterDamage, EnemyAI, NpcAttack, NavAgent, AudioSource, Animator
//     Pelvis                   body parts: tag "Flesh", layer Npc, collider, kinematic RigidBody,
//       Chest                    MeshRenderer; each part's origin is its joint
//         Head
//         UpperArmL, UpperArmR
//         Rifle/Muzzle/MuzzleFlash   gun (no collider), muzzle point, flash (inactive)
//       ThighL, ThighR
// Parts keep a unit scale; what is drawn sits on a scaled "Mesh" child.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "state/Keys.h"

namespace sniper {

class GameObject;
class World;

namespace prefabs {
inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kMainCameraName = "MainCamera";
inline constexpr const char* kWeaponRootName = "WeaponRoot";
inline constexpr const char* kWeaponListName = "Weapons";
inline constexpr const char* kGunAndHandName = "GunAndHand";
inline constexpr const char* kMuzzleName = "Muzzle";
inline constexpr const char* kCharactersName = "Characters";
inline constexpr const char* kHealthDisplayName = "HealthDisplay";
inline constexpr const char* kAmmoDisplayName = "AmmoDisplay";
// The uniform of each character, as the shop sells it (RECRUIT, RANGER,
// SHADOW, ARCTIC, MARKSMAN, DESERT FOX, JUNGLE GHOST, LEGEND): the shop, the
// main menu's stand and the player's sleeves in a mission all wear these.
inline constexpr Color kCharacterUniforms[keys::characterCount] = {
    {0.36f, 0.42f, 0.25f, 1.f}, {0.55f, 0.47f, 0.33f, 1.f}, {0.20f, 0.22f, 0.25f, 1.f},
    {0.62f, 0.62f, 0.60f, 1.f}, {0.30f, 0.36f, 0.45f, 1.f}, {0.70f, 0.58f, 0.38f, 1.f},
    {0.15f, 0.30f, 0.20f, 1.f}, {0.70f, 0.60f, 0.20f, 1.f}};
inline constexpr int kWeaponCount = 20;
inline constexpr const char* kSoldierName = "Soldier";
inline constexpr const char* kSoldierChestPath = "Pelvis/Chest";
inline constexpr const char* kSoldierHeadPath = "Pelvis/Chest/Head";
}  // namespace prefabs

// What the rifle shop shows of rifle k (0-based, shop order): the rifle's
// damage, its narrowest scope view, its magazine and the view it is raised
// from (field-of-view degrees), as the player rig carries them.
struct ShopRifleFigures {
  float damage;
  float zoomFov;           // the scope's widest step
  int magazine;
  float normalFov;
  float maxMagnification;  // the scope's narrowest step
};
ShopRifleFigures shopRifleFigures(int k);

// A child of `parent` drawn by `mesh`, placed, scaled and turned locally.
GameObject& placedMesh(World& w, GameObject& parent, const char* name, const char* mesh, Color c,
                       Vec3 localPosition, Vec3 scale, Vec3 euler = Vec3(0.f));

// Builds the player rig at the top of the scene. The two displays go under
// `canvas`; when it is null, under the scene's top-level "Canvas" (made if
// the scene has none yet).
GameObject& buildPlayerRig(World& world, GameObject* canvas = nullptr);

struct SoldierOptions {
  std::string name = prefabs::kSoldierName;
  Vec3 position{0.f};
  float yaw = 0.f;  // degrees
  Color uniform{0.32f, 0.38f, 0.24f, 1.f};
  float health = 100.f;
  float damage = 10.f;
  float inaccuracy = 0.2f;
  float fireInterval = 1.5f;
  // As the author sets them: a soldier does not engage before the alert.
  float shootingRange = 0.f;
  float attackRange = 0.f;
  float hearingRange = 0.f;
  float bodyStayTime = 8.f;
  // The rim of light round the living soldier's body (0: none).
  float rim = 0.6f;
  // A short patrol (world positions); the agent is enabled when given.
  std::vector<Vec3> patrol = {};
};

// The soldier's body under `root`: the part table above, each part with its
// collider, kinematic rigid body (ragdoll off) and drawn mesh, the head in
// skin and the rest in `uniform`, and a rifle held at the chest. Shared by
// the mission soldier and the shooting range's enemy.
struct SoldierBody {
  GameObject* pelvis = nullptr;
  GameObject* chest = nullptr;
  GameObject* head = nullptr;
  GameObject* rifle = nullptr;
};
// `angularDamping`, when given, replaces the rigid bodies' default.
SoldierBody buildSoldierBody(World& world, GameObject& root, Color uniform,
                             std::optional<float> angularDamping = std::nullopt);

// Builds one soldier under `parent` (an enemy group) or at the top.
GameObject& buildSoldier(World& world, const SoldierOptions& options = {},
                         GameObject* parent = nullptr);

// A static box (collider and mesh) to stand or hide behind.
GameObject& buildCover(World& world, const Vec3& position, const Vec3& size,
                       GameObject* parent = nullptr, Color color = {0.45f, 0.42f, 0.38f, 1.f});

}  // namespace sniper
