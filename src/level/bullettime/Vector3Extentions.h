// Vector3Extentions: copies of a 3-vector with one component replaced, for
// the bullet-time rig's placement maths. Stateless; pure functions.
#pragma once

#include "platform/core/Math.h"

namespace sniper {

struct Vector3Extentions {
  static Vec3 WithX(const Vec3& v, float x);
  static Vec3 WithY(const Vec3& v, float y);
  static Vec3 WithZ(const Vec3& v, float z);
};

}  // namespace sniper
