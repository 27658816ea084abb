// autoshot: the final sniper shot and its kill camera, on the player's
// aiming object. With one enemy left it arms; "shoot" on a living body part
// fires a bullet filmed from a cart on the bullet's path, and the kill plays
// in slow motion under a follow camera until normal time returns.
#pragma once

#include <cstdint>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Template.h"

namespace sniper {

class GamePlay;
class InputControl;

// Every frame: diagnostics, arming at total - 1, the line of sight, and the
// bullet's distance to the part; within 2 units the enemy goes limp with
// blood and a push, time drops to 0.02, and 1.5 s of game time later
// normal time and view return.
class autoshot : public ScriptOf<autoshot> {
 public:
  static constexpr std::string_view kClass = "autoshot";
  // The touch-layer button that takes the final shot.
  static constexpr std::string_view kShootInput = "shoot";
  static void describe(Operations<autoshot>& ops) {
    ops("zoomfalse", &autoshot::zoomfalse);
    ops("firebooltrue", &autoshot::firebooltrue);
    ops("identifyrootenemy", &autoshot::identifyrootenemy);
    ops("soldierdie", &autoshot::soldierdie);
    ops("disableslowcam", &autoshot::disableslowcam);
    ops("skipkillcamera", &autoshot::skipkillcamera);
  }

  static constexpr float kArrivalDistance = 2.f;
  static constexpr float kDeathImpulse = 200.f;
  static constexpr double kShotLockSeconds = 3.0;
  static constexpr double kZoomPulseSeconds = 0.01;
  static constexpr double kKillCameraSeconds = 1.5;
  static constexpr double kBloodSeconds = 3.0;
  static constexpr float kArrivalTimeScale = 0.01f;
  static constexpr float kKillTimeScale = 0.02f;

  // Author-set.
  TemplateRef dollybulletcart;  // cart template: DollyCart; child 0 carries a VirtualCamera
  SoundClip aimyourtarget;
  SoundClip bulletflyairsound;
  ObjRef Cam1;             // enemy follow camera rig (FollowCamera)
  ObjRef bulletfollowcam;  // camera shown while the bullet flies
  Ref<AudioSource> source; // replaced by the enemy's own source at the kill
  SoundClip dieclip;
  SoundClip slowout;
  void listAssets(AssetNames& out) const override {
    for (const SoundClip* c : {&aimyourtarget, &bulletflyairsound, &dieclip, &slowout}) out.clip(*c);
  }
  ObjRef gunandhand;
  ObjRef shootbtn;
  ObjRef slowmotionbutton;
  Ref<GamePlay> enimiesvalue;
  TemplateRef bullet;  // bullet template: AudioSource, bullettranslate; child 2 a SmoothPath
  ObjRef point;        // muzzle point
  TemplateRef bloodspark, bloodspark1, bloodspark2;
  Ref<InputControl> autoshoot;

  // Runtime, read by others.
  bool slowfire = false;  // one enemy left: armed (never cleared)
  ObjRef Enemy;           // body part the line of sight last rested on
  ObjRef rootenemy;       // its enemy root (carries CharacterDamage)

  void zoomfalse();
  void firebooltrue() { firebool = false; }
  void identifyrootenemy();
  void soldierdie();
  void disableslowcam();
  // Jumps to the end of the kill camera's film: a bullet still in flight
  // arrives and kills at once, exactly as it would have on arrival, and
  // normal time returns. What follows the kill (the kill count, the coins,
  // the win) then runs as after a watched film. Once per shot; nothing
  // while no film runs.
  void skipkillcamera();

  // The film runs from the shot until disableslowcam (or the next scene).
  bool killCameraRunning() const { return filming; }
  bool killCameraSkipped() const { return skipped; }
  // The kill of the final shot has happened.
  bool finalKillDone() const { return onetimeforce; }

  // For tests and the bot.
  bool bulletInFlight() const { return slowoccur; }
  bool shotLocked() const { return firebool; }
  ObjRef bulletCopy() const { return bullet_clone; }
  ObjRef cartCopy() const { return dollybulletcartclone; }
  ObjRef bloodCopy(int i) const {
    return i == 0 ? bloodspark_clone : i == 1 ? bloodspark_clone1 : bloodspark_clone2;
  }
  int level() const { return levelvalue; }

  void onStart() override;
  void onFrame() override;

 private:
  void fire();
  void arrival();
  void kill();
  static bool isTargetPart(const RaycastHit& hit);
  // Whether the bullet in flight, kept on its straight line, comes within
  // the arrival distance of the part.
  bool bulletWillArrive() const;

  ObjRef dollybulletcartclone;
  Vec3 direction{0.f};
  bool enemycartenabler = false;
  bool onetimeforce = false;
  bool disablezoomimg = false;
  bool firebool = false;
  float distancevalue = 0.f;
  bool distancecheck = false;
  bool soundcheck = false;
  bool slowoccur = false;
  ObjRef bullet_clone;
  float distance = 0.f;
  ObjRef bloodspark_clone, bloodspark_clone1, bloodspark_clone2;
  // This frame's line of sight; its collider pointer is not kept past the frame.
  RaycastHit hit;
  std::int32_t levelvalue = 1;
  bool filming = false;
  bool skipped = false;
};

}  // namespace sniper
