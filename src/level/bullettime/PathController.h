// PathController: one candidate camera track of the bullet-time film, on an
// author-made template object kept out of the scene's physics (its parent
// is inactive). `path` builds the track that is copied into the scene when
// this candidate is chosen; `boxCollider` gives only the centre and size of
// the room the camera move needs, which the derived kinds probe for
// obstacles before the track is used. The plain base kind has no probe.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace sniper {

class GameObject;

class PathController : public Component {
 public:
  // Author-set.
  TemplateRef path;  // root carries the SmoothPath
  Ref<BoxCollider> boxCollider;

  ~PathController() override;

  // True when the room the track needs around `target` is free.
  virtual bool CheckIfPathISClear(GameObject& target, float distance, const Quat& orientation) = 0;
};

}  // namespace sniper
