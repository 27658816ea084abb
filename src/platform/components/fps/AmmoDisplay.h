// The player's ammunition display: two shown counts, rounds loaded in the
// active weapon and rounds in reserve, written by the active weapon every
// frame. Mirrors them into a Text on the same object ("5 / 30").
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class AmmoDisplay : public ScriptOf<AmmoDisplay> {
 public:
  static constexpr std::string_view kClass = "AmmoDisplay";
  // -1 until a weapon first reports: an empty rifle is 0 and 0, and a
  // display nobody has written yet must not read as one.
  int shownLoaded = -1;
  int shownReserve = -1;
  void onFrame() override;

 private:
  int textLoaded_ = -1;
  int textReserve_ = -1;
};

}  // namespace sniper
