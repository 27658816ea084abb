// Shows the equipped player character among the children of its object
// (child k is shop item k + 1, all hidden by the scene); the others keep the
// visibility the scene gave them.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class enableselectedcharacter : public ScriptOf<enableselectedcharacter> {
 public:
  static constexpr std::string_view kClass = "enableselectedcharacter";
  void onStart() override;
};

}  // namespace sniper
