// lookat: every frame turns its object so that its forward axis points at
// the target's position, with the world's up as up. A target at the
// object's own position gives no direction and leaves the orientation as it
// is; a missing target leaves the object alone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace sniper {

class lookat : public ScriptOf<lookat> {
 public:
  static constexpr std::string_view kClass = "lookat";
  ObjRef target;  // author-set
  void onFrame() override;
};

}  // namespace sniper
