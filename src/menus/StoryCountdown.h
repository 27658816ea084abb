// StoryCountdown: the story scene's continue prompt. It counts down the
// seconds until the story hands back to the main menu (storyenable's own
// timer decides when; this only shows it) and fills a bar as they pass.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class StoryCountdown : public ScriptOf<StoryCountdown> {
 public:
  static constexpr std::string_view kClass = "StoryCountdown";

  // Author-set.
  double seconds = 13.0;  // as long as the story is shown
  Ref<Text> prompt;
  Ref<Image> bar;         // a filled image

  // "CONTINUING IN 9" for what is left, rounded up.
  static std::string promptText(double secondsLeft);

  void onStart() override;
  void onFrame() override;

 private:
  double startedAt_ = 0.0;
};

}  // namespace sniper
