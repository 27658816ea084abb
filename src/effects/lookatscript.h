// lookatscript: the same turn towards its target as lookat, done once when
// the object starts (so it already faces the target on the first drawn
// frame) and then every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace sniper {

class lookatscript : public ScriptOf<lookatscript> {
 public:
  static constexpr std::string_view kClass = "lookatscript";
  ObjRef target;  // author-set
  void onStart() override;
  void onFrame() override;

 private:
  void face();
};

}  // namespace sniper
