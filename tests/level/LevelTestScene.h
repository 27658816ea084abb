// A small mission scene built in code for the level scripts' tests: a level
// controller wired to 30 vantage points and enemy groups, four environment
// sets, eight character models with animators, the shoot buttons, reticle,
// behaviour changer, labels, pause dialog and a scene loader.
#pragma once

#include <string>
#include <vector>

#include "level/GamePlay.h"
#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneRegistry.h"
#include "platform/components/fps/PlayerCharacter.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper::test {

class LevelFixture : public SceneFixture {
 protected:
  // Builds the scene; the saved keys must be set before.
  void buildLevel(std::vector<std::int32_t> totals = {}) {
    if (totals.empty())
      for (int i = 1; i <= 30; ++i) totals.push_back(i);
    BuildBatch batch(world());
    auto& root = spawn("GamePlay");
    gp = &root.add<GamePlay>();
    gp->source = &root.add<AudioSource>();
    gp->btnsound = "btnclick";
    gp->totalenimiesvalue = totals;
    for (int i = 1; i <= 30; ++i) gp->taskstring.push_back("task " + std::to_string(i));
    gp->Color = {sniper::Color{0.1f, 0.1f, 0.1f, 1.f}, sniper::Color{0.9f, 0.9f, 0.9f, 1.f}};
    gp->Skyboxes = {"sky0", "sky1", "sky2", "sky3"};
    for (int i = 0; i < 4; ++i) {
      auto& env = spawn("Environment" + std::to_string(i));
      env.setActive(false);
      gp->environment.push_back(env);
      envs.push_back(&env);
    }
    auto& points = spawn("VantagePoints");
    auto& groups = spawn("Enemies");
    for (int i = 0; i < 30; ++i) {
      auto& p = spawn("Point" + std::to_string(i + 1), &points);
      p.setPosition({float(i), 2.f, float(-i)});
      p.setEulerAngles({0.f, float(i * 10), 0.f});
      auto& g = spawn("Level" + std::to_string(i + 1), &groups);
      g.setActive(false);
    }
    gp->transformingcubes = points;
    gp->levelEnimies = groups;
    auto& rig = spawn("Player");
    gp->player = rig;
    for (int i = 0; i < 8; ++i) {
      auto& m = spawn("Character" + std::to_string(i), &rig);
      m.setActive(false);
      m.add<Animator>();
      m.add<PlayerCharacter>().characterIndex = i;
      gp->charactermodels.push_back(m);
      models.push_back(&m);
    }
    auto& canvas = spawn("Canvas");
    shoot = &spawn("Shoot", &canvas);
    lastShot = &spawn("ShootLast", &canvas);
    lastShot->setActive(false);
    gp->shootbutton = {*shoot, *lastShot};
    reticle = &spawn("Reticle", &canvas);
    gp->recticle = *reticle;
    changer = &spawn("BehaviourChanger");
    changer->setActive(false);
    gp->enimiesbehaviourchanger = *changer;
    gp->tasktext = &spawn("Task", &canvas).add<Text>();
    gp->Killedenimies = &spawn("Kills", &canvas).add<Text>();
    gp->Totalenimies = &spawn("Total", &canvas).add<Text>();
    camera = &spawn("IntroCamera");
    gp->Playercamera = *camera;
    pause = &spawn("Pause", &canvas);
    pause->setActive(false);
    gp->pausedialog = *pause;
    spawn("Loader").add<SceneLoader>().showSeconds = 0.0;
  }

  GameObject* group(int level) { return gp->levelEnimies->child(level - 1); }
  void setAnimState(const std::string& state) {
    models[gp->characterShown()]->get<Animator>()->stateName = state;
  }

  // Requests to load `scene` (direct or through the loader). A scene that is
  // not registered yet (built by another part of the game) cannot load; its
  // request then shows as the error line naming it.
  std::size_t requestsOf(std::string_view scene) {
    if (SceneRegistry::has(scene)) {
      std::size_t n = 0;
      for (auto& s : world().loadRequests())
        if (s == scene) ++n;
      return n;
    }
    return log().countSince(0, "scene '" + std::string(scene) + "' is not registered");
  }
  std::size_t winRequests() { return requestsOf(scenes::winscene); }

  GamePlay* gp = nullptr;
  std::vector<GameObject*> envs, models;
  GameObject *shoot = nullptr, *lastShot = nullptr, *reticle = nullptr, *changer = nullptr;
  GameObject *camera = nullptr, *pause = nullptr;
};

}  // namespace sniper::test
