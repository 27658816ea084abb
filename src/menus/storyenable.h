// The story scene "storyscene": shows the first story panel and returns to
// the main menu 13 seconds later, at normal speed whatever time scale the
// mission left behind.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace sniper {

class storyenable : public ScriptOf<storyenable> {
 public:
  static constexpr std::string_view kClass = "storyenable";
  static void describe(Operations<storyenable>& ops) {
    ops("loadscene", &storyenable::loadscene);
  }

  static constexpr double kShowSeconds = 13.0;

  std::vector<ObjRef> stories;

  void onStart() override;
  void loadscene();
};

}  // namespace sniper
