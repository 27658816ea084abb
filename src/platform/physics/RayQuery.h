// Closest-hit ray casts on Bullet's broadphase, internal to the physics
// world. Walks both trees of the btDbvtBroadphase nearest box first, skips
// every box that starts beyond the nearest hit found so far, and tests the
// game's shapes (boxes, spheres, capsules) exactly; any other shape goes
// through Bullet's own single-object ray test. Bullet's general convex ray
// test stops up to about 1 cm short of a surface and can report a box that
// the ray passes tens of centimetres from; the exact tests do neither. Like
// Bullet's rayTest it reports the hit fraction along from..to, the world
// normal facing the ray and the collision object, and never an object the
// ray starts inside.
#pragma once

#include <vector>

#include "platform/physics/BulletObjects.h"

namespace sniper {

struct RayQueryHit {
  const btCollisionObject* object = nullptr;
  double fraction = 1;        // along from..to, in (0, 1)
  btVector3 normal{0, 0, 0};  // world space, unit length
};

// Which collision objects a query looks at.
struct RayQueryFilter {
  virtual ~RayQueryFilter() = default;
  virtual bool accepts(const btCollisionObject& object) const = 0;
};

class RayQuery {
 public:
  // The closest accepted hit from `from` to `to`, if any.
  bool closest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
               const RayQueryFilter& filter, RayQueryHit& hit);

  // One object: a hit nearer than `hit.fraction` replaces it. Exact for
  // boxes, spheres and capsules; Bullet's single-object test otherwise.
  static bool testObject(const btCollisionObject& object, const btVector3& from,
                         const btVector3& to, RayQueryHit& hit);

 private:
  struct Pending {
    const btDbvtNode* node;
    double entry;  // fraction where the ray enters the node's box
  };
  std::vector<Pending> stack_;
};

}  // namespace sniper
