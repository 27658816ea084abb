// Hands its scene over to the main menu 20 seconds after the scene starts
// (the splash scene "loading" carries it).
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class mysceneloader : public ScriptOf<mysceneloader> {
 public:
  static constexpr std::string_view kClass = "mysceneloader";
  static void describe(Operations<mysceneloader>& ops) {
    ops("myfunction", &mysceneloader::myfunction);
  }

  static constexpr double kHandOverSeconds = 20.0;

  void onStart() override { invoke("myfunction", kHandOverSeconds); }
  void myfunction();
};

}  // namespace sniper
