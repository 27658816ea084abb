// MissionResultView: the breakdown on the mission-complete and
// mission-failed screens, from the report the mission left (kills, final
// shot distance, time left, why it failed) and the coins it earned. Reads
// the saved state once when the screen starts; changes nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class MissionResultView : public ScriptOf<MissionResultView> {
 public:
  static constexpr std::string_view kClass = "MissionResultView";

  // Author-set; any may be none.
  Ref<Text> kills;
  Ref<Text> finalShot;
  Ref<Text> timeLeft;
  Ref<Text> coinsEarned;
  Ref<Text> reason;  // why the mission failed, as a headline
  Ref<Text> detail;  // and a line under it

  // "1:05" for 65 seconds.
  static std::string clock(int seconds);

  void onStart() override;
};

}  // namespace sniper
