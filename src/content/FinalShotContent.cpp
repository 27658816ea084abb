// Final shot content: templates, cameras, effects, button and script wiring.
#include "content/FinalShotContent.h"

#include <vector>

#include "content/Prefabs.h"
#include "level/GamePlay.h"
#include "level/InputControl.h"
#include "level/KillCameraControl.h"
#include "level/autoshot.h"
#include "level/bullettranslate.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/input/TouchButton.h"
#include "platform/ui/Ui.h"
#include "platform/core/World.h"
#include "platform/components/camera/CameraBrain.h"
#include "platform/components/camera/CameraRig.h"
#include "platform/components/camera/DollyCart.h"
#include "platform/components/camera/FollowCamera.h"
#include "platform/components/camera/SmoothPath.h"
#include "platform/components/camera/VirtualCamera.h"

namespace sniper {

namespace {

constexpr Color kBrass{0.85f, 0.68f, 0.3f, 1.f};
constexpr Color kTrail{0.9f, 0.9f, 0.9f, 0.35f};
constexpr Color kBlood{0.62f, 0.03f, 0.03f, 1.f};
constexpr Color kDarkBlood{0.38f, 0.01f, 0.02f, 1.f};

// The film's props cast no shadow.
GameObject& meshChild(World& w, GameObject& parent, const char* name, const char* mesh, Color c,
                      Vec3 localPosition, Vec3 scale, Vec3 euler = Vec3(0.f)) {
  GameObject& o = placedMesh(w, parent, name, mesh, c, localPosition, scale, euler);
  o.get<MeshRenderer>()->castShadows = false;
  return o;
}

// The visible bullet: a brass slug with a faint trail, its sound source and
// forward mover, and (child 2) the camera track laid around it. The track
// swings from behind and above the bullet round its right side to ahead of
// it; the cart camera riding it keeps looking at the bullet.
TemplateRef bulletTemplate() {
  return makeTemplate("FinalShotBullet", [](World& w) -> GameObject& {
    GameObject& root = w.create("FinalShotBullet");
    root.add<AudioSource>();
    root.add<bullettranslate>().translatevalue = finalshot::kBulletStep;
    meshChild(w, root, "Slug", "capsule", kBrass, Vec3(0.f), Vec3(0.04f, 0.07f, 0.04f), Vec3(90.f, 0.f, 0.f));
    meshChild(w, root, "Trail", "cylinder", kTrail, Vec3(0.f, 0.f, -0.6f), Vec3(0.012f, 0.5f, 0.012f), Vec3(90.f, 0.f, 0.f));
    GameObject& track = w.create("CameraTrack", &root);
    track.add<SmoothPath>(std::vector<Vec3>{Vec3(0.35f, 0.25f, -2.2f), Vec3(0.9f, 0.2f, -0.9f),
                                            Vec3(1.0f, 0.12f, 0.4f), Vec3(0.6f, 0.08f, 1.6f),
                                            Vec3(0.2f, 0.05f, 2.6f)});
    return root;
  });
}

// The bullet camera's cart: it rides the bullet's track at its own speed;
// its child 0 is the virtual camera the brain shows.
TemplateRef cartTemplate() {
  return makeTemplate("BulletCameraCart", [](World& w) -> GameObject& {
    GameObject& root = w.create("BulletCameraCart");
    auto& cart = root.add<DollyCart>();
    cart.speed = 2.5f;
    cart.position = 0.f;
    GameObject& cam = w.create("BulletCamera", &root);
    auto& vcam = cam.add<VirtualCamera>();
    vcam.fieldOfView = 35.f;
    return root;
  });
}

// Three blood effects: a burst, a spray of droplets, a dark mist.
std::vector<TemplateRef> bloodTemplates() {
  return {
      makeTemplate("BloodSpark", [](World& w) -> GameObject& {
        GameObject& root = w.create("BloodSpark");
        root.add<MeshRenderer>("sphere", kBlood).castShadows = false;
        root.setLocalScale(Vec3(0.22f));
        return root;
      }),
      makeTemplate("BloodSpark1", [](World& w) -> GameObject& {
        GameObject& root = w.create("BloodSpark1");
        const Vec3 drops[] = {{0.12f, 0.05f, -0.1f}, {-0.1f, 0.12f, -0.05f}, {0.04f, -0.1f, -0.14f},
                              {-0.06f, 0.02f, -0.2f}};
        int i = 0;
        for (const Vec3& d : drops)
          meshChild(w, root, i++ % 2 ? "Drop" : "Droplet", "sphere", kBlood, d, Vec3(0.05f));
        return root;
      }),
      makeTemplate("BloodSpark2", [](World& w) -> GameObject& {
        GameObject& root = w.create("BloodSpark2");
        root.add<MeshRenderer>("sphere", kDarkBlood).castShadows = false;
        root.setLocalScale(Vec3(0.35f, 0.35f, 0.12f));
        return root;
      }),
  };
}

GameObject& slowMotionButton(World& w, GameObject* canvas) {
  GameObject& o = w.create(finalshot::kSlowMotionButtonName, canvas);
  auto& button = o.add<Button>();
  button.rect = UiRect{Vec2(1.f, 0.f), Vec2(-230.f, 500.f), Vec2(170.f, 170.f)};
  button.color = Color{0.85f, 0.2f, 0.15f, 0.9f};
  auto& label = o.add<Text>("SNIPE");
  label.rect = button.rect;
  label.fontSize = 34.f;
  return o;
}

// The SKIP control of the kill camera: a full-screen button (a tap anywhere
// skips) with the prompt at the bottom right, hidden until the film runs.
GameObject& skipOverlay(World& w, GameObject* canvas, autoshot& shot) {
  GameObject& o = w.create(finalshot::kSkipOverlayName, canvas);
  auto& button = o.add<Button>();
  button.rect = UiRect{Vec2(0.5f, 0.5f), Vec2(0.f), Vec2(1920.f, 1080.f)};
  button.color = Color{1.f, 1.f, 1.f, 0.f};  // the whole screen takes the tap; it draws nothing
  button.onClick.push_back({Ref<Script>(&shot), "skipkillcamera", ""});
  const UiRect pill{Vec2(1.f, 0.f), Vec2(-170.f, 80.f), Vec2(240.f, 84.f)};
  GameObject& back = w.create("Prompt", &o);
  auto& image = back.add<Image>();
  image.sprite = "pill";
  image.rect = pill;
  image.color = Color{0.f, 0.f, 0.f, 0.55f};
  GameObject& caption = w.create("Label", &back);
  auto& text = caption.add<Text>("SKIP");
  text.rect = UiRect{pill.anchor, pill.offset + Vec2(-25.f, 0.f), Vec2(140.f, 84.f)};
  text.fontSize = 40.f;
  text.color = Color{1.f, 1.f, 1.f, 0.95f};
  GameObject& icon = w.create("Icon", &back);
  auto& arrows = icon.add<Image>();
  arrows.sprite = "icon_skip";
  arrows.rect = UiRect{pill.anchor, pill.offset + Vec2(70.f, 0.f), Vec2(48.f, 48.f)};
  arrows.color = Color{1.f, 0.82f, 0.25f, 1.f};
  o.setActive(false);
  return o;
}

}  // namespace

FinalShotParts addFinalShot(World& w, const FinalShotRefs& refs) {
  FinalShotParts parts;
  if (!refs.viewCamera) {
    w.engine().log().error("final shot: no view camera given; the mission has no final shot");
    return parts;
  }

  // The rig joins the frame loop now, at scene build, rather than from
  // inside a frame step when the first camera of the shot comes on.
  w.engine().service<CameraRig>();

  // Muzzle point: just ahead of the eye, a little low, facing the view, so
  // the bullet flies down the line of sight.
  GameObject& muzzle = w.create(finalshot::kMuzzleName, refs.viewCamera);
  muzzle.setLocalPosition(Vec3(0.f, -0.06f, 0.6f));
  parts.muzzle = &muzzle;

  GameObject& followCam = w.create(finalshot::kBulletFollowCameraName);
  auto& followLens = followCam.add<Camera>();
  followLens.fieldOfView = 35.f;
  followLens.priority = 25;  // above the mission's other cameras (intro camera 20)
  followCam.add<CameraBrain>();
  followCam.setActive(false);
  parts.bulletFollowCamera = &followCam;

  GameObject& cam1 = w.create(finalshot::kEnemyCameraName);
  auto& follow = cam1.add<FollowCamera>();
  follow.moveSpeed = 2.f;
  follow.turnSpeed = 1.f;
  follow.lookHeight = 1.f;
  GameObject& cam1Lens = w.create("Camera", &cam1);
  cam1Lens.setLocalPosition(Vec3(1.4f, 1.7f, -3.4f));
  auto& lens = cam1Lens.add<Camera>();
  lens.fieldOfView = 45.f;
  lens.priority = 30;  // above the bullet camera, which holds its last view after the kill
  cam1.setActive(false);
  parts.enemyCamera = &cam1;

  // A button widget taps "shoot" through a TouchButton. A plain object
  // given by the scene stands for the window's own on-screen control, which
  // feeds "shoot" itself; it only needs showing and hiding.
  GameObject* button = refs.slowMotionButton ? refs.slowMotionButton : &slowMotionButton(w, refs.canvas);
  if (auto* widget = button->get<Button>(); widget && !button->get<TouchButton>()) {
    auto& tap = button->add<TouchButton>(finalshot::kShootInput);
    widget->onClick.push_back({Ref<Script>(&tap), "Tap", ""});
  }
  button->setActive(false);
  parts.slowMotionButton = button;

  auto& shot = refs.viewCamera->add<autoshot>();
  shot.dollybulletcart = cartTemplate();
  shot.bullet = bulletTemplate();
  auto blood = bloodTemplates();
  shot.bloodspark = blood[0];
  shot.bloodspark1 = blood[1];
  shot.bloodspark2 = blood[2];
  shot.aimyourtarget = finalshot::kAimYourTargetClip;
  shot.bulletflyairsound = finalshot::kBulletFlyByClip;
  shot.dieclip = finalshot::kDieClip;
  shot.slowout = finalshot::kSlowOutClip;
  shot.Cam1 = cam1;
  shot.bulletfollowcam = followCam;
  AudioSource* voice = refs.viewCamera->get<AudioSource>();
  if (!voice) voice = &refs.viewCamera->add<AudioSource>();
  shot.source = voice;
  shot.gunandhand = refs.gunAndHand;
  shot.shootbtn = refs.shootButton;
  shot.slowmotionbutton = button;
  shot.enimiesvalue = refs.gamePlay;
  shot.point = muzzle;
  shot.autoshoot = refs.inputControl;
  parts.script = &shot;

  // After autoshot on the same object, so it sees the shot in the same frame.
  auto& killCamera = refs.viewCamera->add<KillCameraControl>();
  killCamera.shot = &shot;
  killCamera.overlay = skipOverlay(w, refs.canvas, shot);
  killCamera.voice = voice;
  killCamera.shotSound = finalshot::kFinalShotClip;
  parts.killCamera = &killCamera;
  return parts;
}

FinalShotParts addFinalShot(World& w, GamePlay& gamePlay, InputControl& input, GameObject& canvas) {
  FinalShotRefs refs;
  refs.viewCamera = input.object().findChild(prefabs::kMainCameraName);
  if (refs.viewCamera) refs.gunAndHand = refs.viewCamera->findChild(prefabs::kGunAndHandName);
  refs.gamePlay = &gamePlay;
  refs.inputControl = &input;
  if (!gamePlay.shootbutton.empty()) refs.shootButton = gamePlay.shootbutton[0].get();
  if (gamePlay.shootbutton.size() > 1) refs.slowMotionButton = gamePlay.shootbutton[1].get();
  refs.canvas = &canvas;
  return addFinalShot(w, refs);
}

}  // namespace sniper
