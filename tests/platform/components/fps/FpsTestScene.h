// A small shooting range for the framework's tests: ground, the player rig
// with a stand-in input hub, and soldiers placed in front of him.
#pragma once

#include <string_view>

#include "content/Prefabs.h"
#include "platform/core/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "platform/components/fps/AmmoDisplay.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/CorpseRemoverHook.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/NpcAttack.h"
#include "platform/components/fps/PlayerCharacter.h"
#include "platform/components/fps/PlayerInputFields.h"
#include "platform/components/fps/Weapon.h"
#include "platform/components/fps/WeaponList.h"
#include "support/SceneFixture.h"

namespace sniper::test {

// What the game's input mapping is to the rig: the input fields on the
// player object. Tests write the fields directly.
class TestInput : public ScriptOf<TestInput>, public PlayerInputFields {
 public:
  static constexpr std::string_view kClass = "TestInput";
};

// Stands in for the game's corpse remover: counts its starts.
class TestCorpseRemover : public ScriptOf<TestCorpseRemover>, public CorpseRemoverHook {
 public:
  static constexpr std::string_view kClass = "TestCorpseRemover";
  float stayTime = -1.f;
  int starts = 0;
  void setBodyStayTime(float s) override { stayTime = s; }
  void onStart() override { ++starts; }
};

class FpsScene : public SceneFixture {
 protected:
  void SetUp() override {
    BuildBatch batch(world());
    GameObject& ground = spawn("Ground");
    ground.setPosition({0.f, -0.5f, 0.f});
    ground.add<BoxCollider>(Vec3(200.f, 1.f, 200.f));
    rig = &buildPlayerRig(world());
    in = &rig->add<TestInput>();
    player = rig->get<FpsPlayer>();
    rig->findChild(prefabs::kCharactersName)->child(0)->setActive(true);
  }

  GameObject& soldier(Vec3 pos, SoldierOptions o = {}) {
    BuildBatch batch(world());
    o.position = pos;
    o.yaw = 180.f;  // facing the player at the origin
    GameObject& s = buildSoldier(world(), o);
    s.add<TestCorpseRemover>().setEnabled(false);
    return s;
  }

  GameObject& part(GameObject& soldier, std::string_view path) {
    GameObject* o = &soldier;
    while (o && !path.empty()) {
      auto cut = path.find('/');
      o = o->findChild(path.substr(0, cut));
      path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    EXPECT_NE(o, nullptr);
    return *o;
  }

  Camera& camera() { return *player->camera.get(); }
  WeaponList& weapons() { return *player->weaponList(); }
  Animator& characterAnimator() { return *world().findFirst<PlayerCharacter>()->animator(); }

  // One frame with a field held, then released: what the buttons send.
  void pulse(bool PlayerInputFields::*field) {
    in->*field = true;
    frame();
    in->*field = false;
    frame();
  }

  GameObject* rig = nullptr;
  TestInput* in = nullptr;
  FpsPlayer* player = nullptr;
};

}  // namespace sniper::test
