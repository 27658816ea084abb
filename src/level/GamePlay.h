// GamePlay: the mission scene's level controller and hub. Sets the mission
// up from the saved current level and character (vantage point, scenery,
// sky, labels, enemy group), shows the crouch and last-enemy controls every
// frame, declares the win once the kill count reaches the level's total,
// and serves the pause dialog. Kills are counted by RemoveBody, not here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace sniper {

class GamePlay : public ScriptOf<GamePlay> {
 public:
  static constexpr std::string_view kClass = "GamePlay";
  static void describe(Operations<GamePlay>& ops) {
    ops("disablecamera", &GamePlay::disablecamera);
    ops("ChangeEnimiesBehaviour", &GamePlay::ChangeEnimiesBehaviour);
    ops("LoadWinScene", &GamePlay::LoadWinScene);
    ops("OnPauseClick", &GamePlay::OnPauseClick);
    ops("OnResumeClick", &GamePlay::OnResumeClick);
    ops("OnRateUsClick", &GamePlay::OnRateUsClick);
    ops("OnRestartClick", &GamePlay::OnRestartClick);
    ops("OnHomeClick", &GamePlay::OnHomeClick);
  }

  // While true the power offer owns the behaviour changer object.
  bool enimiesbahviourcheck = false;
  std::vector<ObjRef> shootbutton;  // 0: ordinary shoot button, 1: last-enemy button
  ObjRef recticle;
  std::vector<sniper::Color> Color;  // ambient colours, entries 0 and 1 used
  std::vector<std::string> Skyboxes;  // one sky per environment band
  ObjRef enimiesbehaviourchanger;
  std::vector<std::string> taskstring;  // per level
  Ref<Text> tasktext;
  std::vector<ObjRef> charactermodels;  // per character; each carries an Animator
  SoundClip btnsound;
  void listAssets(AssetNames& out) const override {
    out.clip(btnsound);
    for (const std::string& sky : Skyboxes) out.sky(sky);
  }
  ObjRef Playercamera;
  Ref<Text> Killedenimies;
  Ref<Text> Totalenimies;
  std::int32_t killenimiesvalue = 0;  // raised only by RemoveBody
  std::vector<std::int32_t> totalenimiesvalue;  // per level
  ObjRef player;
  std::vector<ObjRef> environment;  // four scenery sets, all authored inactive
  std::int32_t destroyenimies = 0;
  ObjRef levelEnimies;       // child level-1: that level's enemy group
  ObjRef transformingcubes;  // child level-1: that level's vantage point
  ObjRef pausedialog;
  Ref<AudioSource> source;

  void disablecamera();
  void ChangeEnimiesBehaviour();
  void LoadWinScene();
  void OnPauseClick();
  void OnResumeClick();
  void OnRateUsClick();
  void OnRestartClick();
  void OnHomeClick();

  // The mission being played, 1..30 (a saved level outside that range is
  // played as the nearest mission; see missionLevel()).
  int currentLevel() const { return levelvalue; }
  // The level's enemy total, when the list has an entry for it.
  std::optional<std::int32_t> levelTotal() const;
  int characterShown() const { return charactervalue; }
  bool winHandled() const { return winbool; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  void playButtonSound();
  void applyEnvironment();

  bool winbool = false;
  int levelvalue = 1;
  int charactervalue = 0;
};

}  // namespace sniper
