// Level controller: mission set-up, per-frame display, win and pause menu.
#include "level/GamePlay.h"

#include "level/LevelRules.h"
#include "platform/core/ObjectRefs.h"
#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/core/SceneLoader.h"
#include "platform/components/fps/EnemyAI.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

namespace {

template <class T>
const T* entry(const std::vector<T>& list, int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. Callers treat null as "no entry" and keep a default, so short lists are allowed.
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[index] : nullptr;
}

GameObject* childOf(const ObjRef& parent, int index) {
  GameObject* p = parent.get();
  return p && index >= 0 ? p->child(static_cast<std::size_t>(index)) : nullptr;
}

}  // namespace

void GamePlay::onCreate() {
  SavedState saved(engine().store());
  charactervalue = characterIndex(saved.charactervalue(),
                                  static_cast<int>(charactermodels.size()));
  setShown(charactermodels, charactervalue, true);

  levelvalue = missionLevel(saved.levelvalue1ForMission());
  // Levels count from 1 and children from 0, so level 1 takes child 0. Without a point or a rig
  // the player stays where the scene put it.
  if (GameObject* point = childOf(transformingcubes, levelvalue - 1))
    if (GameObject* rig = player.get()) {
      rig->setPosition(point->position());
      rig->setRotation(point->rotation());
    }
}

void GamePlay::onStart() {
  SavedState saved(engine().store());
  // The collected coins start from zero each time the scene starts, a restart included.
  saved.setCollectedcoins(0);
  // Uses the level set in onCreate, as the next read of it comes further down.
  applyEnvironment();
  invoke("disablecamera", 3.0);

  levelvalue = missionLevel(saved.levelvalue1ForMission());
  if (Text* label = Totalenimies.get())
    if (auto total = levelTotal()) label->text = std::to_string(*total);
  if (Text* label = tasktext.get()) {
    const std::string* task = entry(taskstring, levelvalue - 1);
    // A level without a task text blanks the label, while a missing total above leaves its label
    // as it was.
    label->text = task ? *task : std::string();
  }
  if (GameObject* group = childOf(levelEnimies, levelvalue - 1)) group->setActive(true);
}

void GamePlay::applyEnvironment() {
  auto band = environmentBand(levelvalue);
  if (!band) return;
  // The sets start inactive, so showing this one is enough. A sky or ambient colour missing from
  // its list leaves that render setting unchanged.
  setShown(environment, band->environment, true);
  auto& render = engine().service<RenderSettings>();
  if (const std::string* sky = entry(Skyboxes, band->environment)) render.skybox = *sky;
  if (const sniper::Color* ambient = entry(Color, band->ambient)) render.ambientLight = *ambient;
}

std::optional<std::int32_t> GamePlay::levelTotal() const {
  // With no total for the level, onFrame neither offers the last-enemy button nor declares a win.
  if (const std::int32_t* total = entry(totalenimiesvalue, levelvalue - 1)) return *total;
  return std::nullopt;
}

void GamePlay::onFrame() {
  // Stays empty when the model or its Animator is missing, which counts as not crouching below.
  std::string state;
  if (const ObjRef* model = entry(charactermodels, charactervalue))
    if (GameObject* o = model->get())
      if (Animator* anim = o->get<Animator>()) state = anim->currentState();

  const auto total = levelTotal();
  if (state == "Crouch Idle") {
    // While the flag is set, neither branch touches the changer object, so its other owner's
    // choice holds.
    if (!enimiesbahviourcheck) setShown(enimiesbehaviourchanger, true);
    setShown(recticle, true);
    setShown(shootbutton, 0, false);
    setShown(shootbutton, 1, false);
  } else {
    // With a total of 5 this turns true at the fourth kill, and button 1 is asked for instead of
    // button 0. With a total of 1 it is true from the start.
    const bool oneLeft = total && killenimiesvalue == *total - 1;
    setShown(shootbutton, oneLeft ? 1 : 0, true);
    if (!enimiesbahviourcheck) setShown(enimiesbehaviourchanger, false);
    setShown(recticle, false);
  }

  if (Text* label = Killedenimies.get()) label->text = std::to_string(killenimiesvalue);

  // The count keeps matching on later frames; winbool makes the unlock and the delayed scene load
  // happen once.
  if (total && killenimiesvalue == *total && !winbool) {
    winbool = true;
    // With mission 5 the newest open one, winning 5 saves 6, while replaying 3 saves nothing. The
    // save comes before the win scene is requested a second later.
    SavedState saved(engine().store());
    // Only winning the newest open mission unlocks the next one.
    if (saved.levelvalue() == levelvalue) saved.setLevelvalue(levelvalue + 1);
    invoke("LoadWinScene", 1.0);
    engine().log().info("levelcompleted");
  }
}

void GamePlay::disablecamera() {
  if (Text* label = tasktext.get()) label->object().setActive(false);
  setShown(Playercamera, false);
}

void GamePlay::ChangeEnimiesBehaviour() {
  // Reaches the enemies found at the moment of the call and overwrites their ranges; the old
  // values are not kept.
  for (EnemyAI* ai : world().findAll<EnemyAI>()) {
    ai->shootingRange = 1000.f;
    ai->attackRange = 1000.f;
    ai->hearingRange = 1000.f;
  }
}

void GamePlay::LoadWinScene() { SceneLoader::request(world(), scenes::winscene); }

void GamePlay::playButtonSound() {
  if (AudioSource* s = source.get()) s->playOneShot(btnsound);
}

void GamePlay::OnPauseClick() {
  playButtonSound();
  // Time scale 0 is what pauses the mission; OnResumeClick and OnRestartClick set it back.
  world().setTimeScale(0.0);
  setShown(pausedialog, true);
}

void GamePlay::OnResumeClick() {
  playButtonSound();
  // Sets full speed outright, not the scale that held before the pause.
  world().setTimeScale(1.0);
  setShown(pausedialog, false);
}

void GamePlay::OnRateUsClick() {
  playButtonSound();
  engine().app().openUrl(engine().settings().getString("rate.missions"));
}

void GamePlay::OnRestartClick() {
  playButtonSound();
  // The pause left the scale at 0, so it is restored before the mission scene is loaded again.
  world().setTimeScale(1.0);
  world().loadScene(scenes::gameplay);
}

void GamePlay::OnHomeClick() {
  playButtonSound();
  world().loadScene(scenes::mainmenu);
}

}  // namespace sniper
