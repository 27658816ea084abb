// The broadphase walk and the exact ray tests behind RayQuery. The shape
// tests work in the shape's own frame and in double precision, so long rays
// (up to 100 km) past thin capsules keep their accuracy.
#include "platform/physics/RayQuery.h"

#include <algorithm>
#include <cmath>

namespace sniper {

namespace {

using D3 = glm::dvec3;

D3 toD(const btVector3& v) { return D3(v.x(), v.y(), v.z()); }
btVector3 toBtD(const D3& v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }

// A ray in a shape's frame: origin o, direction d (from..to, unnormalised).
struct LocalRay {
  D3 o, d;
};

// An exact hit in a shape's frame: fraction and outward normal.
struct LocalHit {
  double t;
  D3 n;
};

// Box of half extents h. A ray starting inside (or on a face) misses it.
bool rayBox(const LocalRay& r, const D3& h, double maxT, LocalHit& out) {
  double enter = -INFINITY, exit = INFINITY;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (r.d[i] == 0.0) {
      if (r.o[i] < -h[i] || r.o[i] > h[i]) return false;
      continue;
    }
    double t0 = (-h[i] - r.o[i]) / r.d[i], t1 = (h[i] - r.o[i]) / r.d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
  }
  if (axis < 0 || enter > exit || !(enter > 0.0) || enter >= maxT) return false;
  out.t = enter;
  out.n = D3(0.0);
  out.n[axis] = r.d[axis] > 0.0 ? -1.0 : 1.0;
  return true;
}

// First entry into a sphere at c of radius rad, for a ray starting outside.
bool raySphere(const LocalRay& r, const D3& c, double rad, double maxT, LocalHit& out) {
  const D3 o = r.o - c;
  const double a = glm::dot(r.d, r.d), b = glm::dot(o, r.d);
  if (!(a > 0.0) || b >= 0.0) return false;
  // Squared distance of the ray's closest approach, taken from the
  // perpendicular part so it stays accurate far from the sphere.
  const D3 perp = o - (b / a) * r.d;
  const double disc = rad * rad - glm::dot(perp, perp);
  if (disc < 0.0) return false;
  const double t = -b / a - std::sqrt(disc / a);
  if (!(t > 0.0) || t >= maxT) return false;
  out.t = t;
  out.n = glm::normalize(o + t * r.d);
  return true;
}

// Capsule along axis k: a segment of half length hh swept by radius rad.
bool rayCapsule(const LocalRay& r, int k, double hh, double rad, double maxT, LocalHit& out) {
  D3 onAxis(0.0);
  onAxis[k] = std::clamp(r.o[k], -hh, hh);
  if (glm::dot(r.o - onAxis, r.o - onAxis) <= rad * rad) return false;  // starts inside
  bool found = false;
  const int i = (k + 1) % 3, j = (k + 2) % 3;
  // The side: first entry into the infinite cylinder, kept if it lies
  // between the two ends.
  const double a = r.d[i] * r.d[i] + r.d[j] * r.d[j];
  const double b = r.o[i] * r.d[i] + r.o[j] * r.d[j];
  if (a > 0.0 && b < 0.0) {
    const double cross = r.o[i] * r.d[j] - r.o[j] * r.d[i];
    const double disc = rad * rad - cross * cross / a;
    if (disc >= 0.0) {
      const double t = -b / a - std::sqrt(disc / a);
      const double along = r.o[k] + t * r.d[k];
      if (t > 0.0 && t < maxT && along >= -hh && along <= hh) {
        out.t = t;
        out.n = D3(0.0);
        out.n[i] = r.o[i] + t * r.d[i];
        out.n[j] = r.o[j] + t * r.d[j];
        out.n = glm::normalize(out.n);
        maxT = t;
        found = true;
      }
    }
  }
  // The caps: whole spheres at both ends; the capsule is the union of
  // these and the side, so its first entry is the earliest of theirs.
  for (double end : {-hh, hh}) {
    D3 c(0.0);
    c[k] = end;
    if (raySphere(r, c, rad, maxT, out)) {
      maxT = out.t;
      found = true;
    }
  }
  return found;
}

// The ray's entry fraction into an axis-aligned box, or a value >= limit.
struct RaySlab {
  D3 from, inv;
  double enter(const btDbvtVolume& v, double limit) const {
    const D3 mn = toD(v.Mins()), mx = toD(v.Maxs());
    double lo = 0.0, hi = limit;
    for (int i = 0; i < 3; ++i) {
      double t0 = (mn[i] - from[i]) * inv[i], t1 = (mx[i] - from[i]) * inv[i];
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, t0);
      hi = std::min(hi, t1);
    }
    return lo <= hi ? lo : limit;
  }
};

}  // namespace

bool RayQuery::testObject(const btCollisionObject& object, const btVector3& from,
                          const btVector3& to, RayQueryHit& hit) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  const btMatrix3x3& basis = pose.getBasis();
  auto local = [&] {
    // Rotation transposed: world to the shape's frame.
    return LocalRay{toD((from - pose.getOrigin()) * basis), toD((to - from) * basis)};
  };
  LocalHit h{};
  bool found = false;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      found = rayBox(local(), toD(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()),
                     hit.fraction, h);
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      const LocalRay r = local();
      // A sphere's own test does not reject a start inside; do it here.
      const double rad = static_cast<const btSphereShape*>(shape)->getRadius();
      found = glm::dot(r.o, r.o) > rad * rad && raySphere(r, D3(0.0), rad, hit.fraction, h);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* capsule = static_cast<const btCapsuleShape*>(shape);
      found = rayCapsule(local(), capsule->getUpAxis(), capsule->getHalfHeight(),
                         capsule->getRadius(), hit.fraction, h);
      break;
    }
    default: {
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      cb.m_closestHitFraction = btScalar(hit.fraction);
      btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from),
                                      btTransform(btMatrix3x3::getIdentity(), to),
                                      const_cast<btCollisionObject*>(&object), shape, pose, cb);
      if (!cb.hasHit() || !(double(cb.m_closestHitFraction) < hit.fraction)) return false;
      hit.object = &object;
      hit.fraction = cb.m_closestHitFraction;
      hit.normal = cb.m_hitNormalWorld.normalized();
      return true;
    }
  }
  if (!found) return false;
  hit.object = &object;
  hit.fraction = h.t;
  hit.normal = basis * toBtD(h.n);
  return true;
}

bool RayQuery::closest(const btDbvtBroadphase& broadphase, const btVector3& from,
                       const btVector3& to, const RayQueryFilter& filter, RayQueryHit& hit) {
  RaySlab slab;
  slab.from = toD(from);
  const D3 d = toD(to - from);
  for (int i = 0; i < 3; ++i) slab.inv[i] = d[i] == 0.0 ? 1e300 : 1.0 / d[i];

  RayQueryHit best;
  best.fraction = 1.0;
  stack_.clear();
  for (const btDbvt& tree : broadphase.m_sets) {
    if (!tree.m_root) continue;
    const double e = slab.enter(tree.m_root->volume, best.fraction);
    if (e < best.fraction) stack_.push_back({tree.m_root, e});
    while (!stack_.empty()) {
      const Pending p = stack_.back();
      stack_.pop_back();
      if (p.entry >= best.fraction) continue;  // a nearer hit was found since
      if (p.node->isleaf()) {
        auto* proxy = static_cast<const btBroadphaseProxy*>(p.node->data);
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter.accepts(*object)) testObject(*object, from, to, best);
        continue;
      }
      // Nearer child on top, so it is tested first and prunes the other.
      const btDbvtNode* a = p.node->childs[0];
      const btDbvtNode* b = p.node->childs[1];
      double ea = slab.enter(a->volume, best.fraction), eb = slab.enter(b->volume, best.fraction);
      if (ea < eb) {
        std::swap(a, b);
        std::swap(ea, eb);
      }
      if (ea < best.fraction) stack_.push_back({a, ea});
      if (eb < best.fraction) stack_.push_back({b, eb});
    }
  }
  if (!best.object) return false;
  hit = best;
  return true;
}

}  // namespace sniper
