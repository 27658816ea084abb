// The final shot's scene content as the game's author set it up: bullet
// and camera-cart templates, bullet and enemy cameras, muzzle point, blood
// effects, sound clips, the slow-motion button, and autoshot on the aiming
// object wired to the level controller and the input mapping.
#pragma once

namespace sniper {

class GameObject;
class GamePlay;
class InputControl;
class KillCameraControl;
class World;
class autoshot;

// What the mission scene already has and the final shot uses.
struct FinalShotRefs {
  GameObject* viewCamera = nullptr;  // the aiming object (the player rig's main camera)
  GameObject* gunAndHand = nullptr;  // arms and rifle, hidden during the kill camera
  GamePlay* gamePlay = nullptr;
  InputControl* inputControl = nullptr;
  GameObject* shootButton = nullptr;  // the ordinary shoot button
  // The last-enemy button; when none is given one is made under `canvas`
  // (a Button that taps the touch button "shoot").
  GameObject* slowMotionButton = nullptr;
  GameObject* canvas = nullptr;
};

// What it made, for the scene to hand on (the level controller's
// last-enemy button entry, tests).
struct FinalShotParts {
  autoshot* script = nullptr;
  GameObject* slowMotionButton = nullptr;
  GameObject* bulletFollowCamera = nullptr;
  GameObject* enemyCamera = nullptr;  // Cam1
  GameObject* muzzle = nullptr;
  KillCameraControl* killCamera = nullptr;
};

namespace finalshot {
inline constexpr const char* kShootInput = "shoot";
inline constexpr const char* kAimYourTargetClip = "aimyourtarget";
inline constexpr const char* kBulletFlyByClip = "bulletflyby";
inline constexpr const char* kDieClip = "enemydie";
inline constexpr const char* kSlowOutClip = "slowoutwhoosh";
inline constexpr const char* kFinalShotClip = "finalshot";
inline constexpr const char* kSlowMotionButtonName = "SlowMotionButton";
inline constexpr const char* kBulletFollowCameraName = "BulletFollowCamera";
inline constexpr const char* kEnemyCameraName = "Cam1";
inline constexpr const char* kMuzzleName = "ShotPoint";
inline constexpr const char* kSkipOverlayName = "KillCamera";
// Bullet forward step per frame (60 units a second at 60 frames a second).
inline constexpr float kBulletStep = 1.f;
}  // namespace finalshot

// Builds the content inside the current build batch (the scene builder's).
FinalShotParts addFinalShot(World& world, const FinalShotRefs& refs);
// The same for the mission scene: the aiming object and the arms are the
// player rig's main camera and its GunAndHand (found under the input
// mapping's object), the buttons are the level controller's shoot buttons
// (entry 0 ordinary, entry 1 last enemy).
FinalShotParts addFinalShot(World& world, GamePlay& gamePlay, InputControl& input, GameObject& canvas);

}  // namespace sniper
