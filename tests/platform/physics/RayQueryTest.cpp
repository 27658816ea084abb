// The ray query on one Bullet world of every shape kind: boxes, spheres and
// capsules along each axis (tested exactly), and a cylinder, a convex hull,
// a compound and a triangle mesh (through Bullet's single-object test), with
// an empty shape among them. Random rays and the awkward ones (starting
// inside, grazing, parallel to faces, zero length, ending at a surface) are
// checked two ways: against the geometry itself (signed distances), and
// against Bullet's own rayTest, whose convex cast stops up to about 1 cm
// short and reports some hits on boxes the ray passes tens of centimetres
// from: where the two disagree by more than that, Bullet's answer must be
// the one off the geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/RayQuery.h"

namespace sniper {
namespace {

constexpr double kOn = 1e-4;    // metres: a point this close is on the surface
constexpr double kTol = 0.012;  // metres: Bullet's stopping distance and a little more

struct AcceptAll : RayQueryFilter {
  bool accepts(const btCollisionObject&) const override { return true; }
};

// Signed distance from a world point to an object's surface (negative
// inside) for the shapes the query tests itself; `known` is false for the
// others.
double signedDistance(const btCollisionObject& o, const btVector3& world, bool* known = nullptr) {
  const btVector3 p = o.getWorldTransform().invXform(world);
  const btCollisionShape* s = o.getCollisionShape();
  if (known) *known = true;
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 q = p.absolute() - static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
      double outside = 0, inside = q[q.maxAxis()];
      for (int i = 0; i < 3; ++i) outside += std::max<double>(q[i], 0) * std::max<double>(q[i], 0);
      return std::sqrt(outside) + std::min(inside, 0.0);
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return p.length() - static_cast<const btSphereShape*>(s)->getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(s);
      btVector3 axis(0, 0, 0);
      axis[c->getUpAxis()] = std::clamp(p[c->getUpAxis()], -c->getHalfHeight(), c->getHalfHeight());
      return (p - axis).length() - c->getRadius();
    }
    default:
      if (known) *known = false;
      return 0;
  }
}

// The least signed distance along from..to between fractions lo and hi
// (one minimum: the shapes are convex).
double deepest(const btCollisionObject& o, const btVector3& from, const btVector3& to, double lo,
               double hi) {
  auto at = [&](double t) { return signedDistance(o, from.lerp(to, btScalar(t))); };
  for (int i = 0; i < 80; ++i) {
    const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (at(a) < at(b))
      hi = b;
    else
      lo = a;
  }
  return std::min({at(lo), at(0.5 * (lo + hi)), at(hi)});
}

struct Ray {
  btVector3 from, to;
  const char* kind;
};

class RayQueryTest : public ::testing::Test {
 protected:
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::unique_ptr<btTriangleMesh> mesh;
  std::mt19937 rng{20240611};
  RayQuery query;

  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  btVector3 point(double extent) {
    return btVector3(btScalar(uniform(-extent, extent)), btScalar(uniform(-extent, extent)),
                     btScalar(uniform(-extent, extent)));
  }
  btQuaternion turn() {
    return btQuaternion(btScalar(uniform(-1, 1)), btScalar(uniform(-1, 1)), btScalar(uniform(-1, 1)),
                        btScalar(uniform(-1, 1)))
        .normalized();
  }

  btCollisionObject& add(btCollisionShape* shape, const btTransform& pose) {
    shapes.emplace_back(shape);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(pose);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return *objects.back();
  }

  // Every shape kind, some axis-aligned, some turned, in a 24 m cube.
  void buildScene() {
    for (int i = 0; i < 12; ++i)
      add(new btBoxShape(btVector3(btScalar(uniform(0.01, 2)), btScalar(uniform(0.01, 2)),
                                   btScalar(uniform(0.01, 2)))),
          btTransform(i % 3 == 0 ? btQuaternion::getIdentity() : turn(), point(12)));
    for (int i = 0; i < 8; ++i)
      add(new btSphereShape(btScalar(uniform(0.02, 1.5))),
          btTransform(btQuaternion::getIdentity(), point(12)));
    for (int i = 0; i < 15; ++i) {
      const btScalar r = btScalar(uniform(0.03, 0.6)), h = btScalar(i % 5 == 0 ? 0 : uniform(0, 2));
      btCollisionShape* c;
      if (i % 3 == 0)
        c = new btCapsuleShape(r, h);
      else if (i % 3 == 1)
        c = new btCapsuleShapeX(r, h);
      else
        c = new btCapsuleShapeZ(r, h);
      add(c, btTransform(i % 2 ? turn() : btQuaternion::getIdentity(), point(12)));
    }
    add(new btCylinderShape(btVector3(0.5f, 1.f, 0.5f)), btTransform(turn(), point(10)));
    auto* hull = new btConvexHullShape();
    for (btVector3 v : {btVector3(0, 0, 0), btVector3(1.5f, 0, 0), btVector3(0, 1.5f, 0),
                        btVector3(0, 0, 1.5f)})
      hull->addPoint(v);
    add(hull, btTransform(turn(), point(10)));
    auto* compound = new btCompoundShape();
    shapes.emplace_back(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(1, 0, 0)),
                            shapes.back().get());
    add(compound, btTransform(turn(), point(10)));
    mesh = std::make_unique<btTriangleMesh>();
    mesh->addTriangle(btVector3(-14, -13, -14), btVector3(14, -13, -14), btVector3(14, -13, 14));
    mesh->addTriangle(btVector3(-14, -13, -14), btVector3(14, -13, 14), btVector3(-14, -13, 14));
    add(new btBvhTriangleMeshShape(mesh.get(), true), btTransform::getIdentity());
    add(new btEmptyShape(), btTransform(btQuaternion::getIdentity(), point(5)));
    world.updateAabbs();
  }

  std::vector<Ray> rays() {
    std::vector<Ray> out;
    // Random segments; one in ten runs 100 km, as an unlimited ray does.
    for (int i = 0; i < 6000; ++i) {
      const btVector3 from = point(16), to = point(16);
      out.push_back({from, i % 10 == 0 ? from + (to - from).normalized() * 100000 : to, "random"});
    }
    for (auto& o : objects) {
      const btTransform& pose = o->getWorldTransform();
      btVector3 mn, mx;
      o->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
      for (int i = 0; i < 40; ++i)
        out.push_back({pose.getOrigin(), pose.getOrigin() + point(1).normalized() * 30, "inside"});
      // Past the local box's corners, edges and faces, a few mm either side.
      for (int i = 0; i < 60; ++i) {
        btVector3 local(uniform(-1, 1) > 0 ? mx.x() : mn.x(),
                        i % 3 ? btScalar(uniform(mn.y(), mx.y())) : (i % 2 ? mx.y() : mn.y()),
                        uniform(-1, 1) > 0 ? mx.z() : mn.z());
        const btVector3 p = pose(local + point(0.004)), along = point(1).normalized();
        out.push_back({p - along * 20, p + along * 20, "grazing"});
      }
      // Along each local axis, on, just inside and just outside a face plane.
      for (int axis = 0; axis < 3; ++axis)
        for (double offset : {-0.01, -1e-4, 0.0, 1e-4, 0.01}) {
          btVector3 local(btScalar(uniform(mn.x(), mx.x())), btScalar(uniform(mn.y(), mx.y())),
                          btScalar(uniform(mn.z(), mx.z())));
          const int side = (axis + 1) % 3;
          local[side] = mx[side] + btScalar(offset);
          local[axis] = mn[axis] - 3;
          btVector3 end = local;
          end[axis] = mx[axis] + 3;
          out.push_back({pose(local), pose(end), "parallel"});
        }
      out.push_back({pose(mx * 2), pose(mx * 2), "zero-length"});
      // Ending just short of or just past a face.
      for (double past : {-0.05, -0.001, 0.001, 0.05}) {
        const btVector3 start = pose(btVector3(mx.x() + 3, 0, 0)), face = pose(btVector3(mx.x(), 0, 0));
        out.push_back({start, face + (face - start).normalized() * btScalar(past), "ending"});
      }
    }
    return out;
  }

  // Bullet's own answer for one object alone.
  static RayQueryHit bulletSingle(const btCollisionObject& o, const btVector3& from, const btVector3& to) {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from),
                                    btTransform(btMatrix3x3::getIdentity(), to),
                                    const_cast<btCollisionObject*>(&o), o.getCollisionShape(),
                                    o.getWorldTransform(), cb);
    RayQueryHit h;
    if (cb.hasHit()) h = {&o, cb.m_closestHitFraction, cb.m_hitNormalWorld};
    return h;
  }

  // Whether the geometry says `o` is met from outside before fraction `t`
  // (by more than `slack` metres), so a closest answer beyond it is wrong.
  bool metBefore(const btCollisionObject& o, const Ray& r, double t, double slack) {
    bool known;
    const double start = signedDistance(o, r.from, &known);
    if (!known) {
      const RayQueryHit h = bulletSingle(o, r.from, r.to);
      return h.object && h.fraction < t;
    }
    return start > slack && t > 0 && deepest(o, r.from, r.to, 0, t) < -slack;
  }
};

TEST_F(RayQueryTest, ClosestHitIsOnTheSurfaceWithNothingMetBeforeIt) {
  buildScene();
  for (const Ray& r : rays()) {
    SCOPED_TRACE(r.kind);
    RayQueryHit hit;
    const bool got = query.closest(broadphase, r.from, r.to, AcceptAll(), hit);
    const double t = got ? hit.fraction : 1.0;
    for (auto& o : objects) {
      if (o.get() != hit.object) {
        EXPECT_FALSE(metBefore(*o, r, t, kOn)) << o->getCollisionShape()->getName();
      }
    }
    if (!got) continue;
    bool known;
    const btVector3 p = r.from.lerp(r.to, btScalar(t));
    const double d = signedDistance(*hit.object, p, &known);
    if (!known) {
      // Other shapes: Bullet's own answer for that object.
      EXPECT_EQ(bulletSingle(*hit.object, r.from, r.to).fraction, hit.fraction);
      continue;
    }
    const double length = (r.to - r.from).length();
    EXPECT_LT(std::abs(d), kOn + 1e-7 * length) << hit.object->getCollisionShape()->getName();
    EXPECT_GT(signedDistance(*hit.object, r.from), 0) << "started outside";
    EXPECT_NEAR(hit.normal.length(), 1, 1e-5);
    EXPECT_LT(hit.normal.dot(r.to - r.from), 0) << "faces the ray";
    // The normal is the surface's: a step along it leaves the shape at once.
    EXPECT_NEAR(signedDistance(*hit.object, p + hit.normal * 0.001f) - d, 0.001, 2e-4)
        << hit.object->getCollisionShape()->getName();
  }
}

TEST_F(RayQueryTest, DiffersFromBulletsRayTestOnlyWithinItsToleranceOrWhereItIsOff) {
  buildScene();
  int hits = 0, agreed = 0, nearThings = 0, stoppedShort = 0, bulletOff = 0, bulletMissed = 0;
  for (const Ray& r : rays()) {
    SCOPED_TRACE(r.kind);
    RayQueryHit ours;
    const bool got = query.closest(broadphase, r.from, r.to, AcceptAll(), ours);
    btCollisionWorld::ClosestRayResultCallback bullet(r.from, r.to);
    world.rayTest(r.from, r.to, bullet);
    if (!got && !bullet.hasHit()) continue;
    ++hits;
    const double length = (r.to - r.from).length();
    if (got && bullet.m_collisionObject == ours.object &&
        (r.from.lerp(r.to, btScalar(ours.fraction)) - bullet.m_hitPointWorld).length() < kTol) {
      ++agreed;
      continue;
    }
    // A near thing: the ray starts, ends or grazes within Bullet's
    // tolerance of one of the two surfaces.
    auto nearThing = [&](const btCollisionObject& o) {
      bool known;
      const double start = signedDistance(o, r.from, &known);
      return known && (std::abs(start) < kTol || std::abs(signedDistance(o, r.to)) < kTol ||
                       std::abs(deepest(o, r.from, r.to, 0, 1)) < kTol);
    };
    if ((got && nearThing(*ours.object)) || (bullet.hasHit() && nearThing(*bullet.m_collisionObject))) {
      ++nearThings;
      continue;
    }
    if (bullet.hasHit()) {
      bool known;
      const double d = signedDistance(*bullet.m_collisionObject, bullet.m_hitPointWorld, &known);
      ASSERT_TRUE(known) << "the other shapes are Bullet's own answers on both sides";
      if (std::abs(d) < kTol) {
        // Stopped within its tolerance of a surface, so short of ours along
        // a slanting ray, never beyond it.
        if (got) {
          EXPECT_LT(bullet.m_closestHitFraction, ours.fraction + kTol / length);
        }
        ++stoppedShort;
      } else {
        ++bulletOff;  // a hit reported away from any surface
      }
      continue;
    }
    // Bullet missed a shape the ray plainly enters.
    EXPECT_TRUE(metBefore(*ours.object, r, 1.0, kTol));
    ++bulletMissed;
  }
  EXPECT_GT(hits, 3000);
  EXPECT_GT(agreed * 100, hits * 85) << agreed << " of " << hits << " agree; near things "
                                   << nearThings << ", Bullet short " << stoppedShort
                                   << ", off " << bulletOff << ", missed " << bulletMissed;
}

TEST_F(RayQueryTest, OverlappingShapesFilterAndStartInside) {
  // A sphere sunk halfway into a box face: the ray meets the sphere first;
  // one starting inside both reports neither; a filter passes over one.
  auto& box = add(new btBoxShape(btVector3(1, 1, 1)), btTransform::getIdentity());
  auto& ball = add(new btSphereShape(0.5f), btTransform(btQuaternion::getIdentity(), btVector3(0, 0, -1)));
  world.updateAabbs();
  RayQueryHit hit;
  ASSERT_TRUE(query.closest(broadphase, btVector3(0, 0, -10), btVector3(0, 0, 10), AcceptAll(), hit));
  EXPECT_EQ(hit.object, &ball);
  EXPECT_NEAR(hit.fraction, 8.5 / 20, 1e-6);
  EXPECT_NEAR(hit.normal.z(), -1, 1e-6);
  ASSERT_TRUE(query.closest(broadphase, btVector3(0.8f, 0, -10), btVector3(0.8f, 0, 10), AcceptAll(), hit));
  EXPECT_EQ(hit.object, &box);
  EXPECT_NEAR(hit.fraction, 9.0 / 20, 1e-6);
  EXPECT_FALSE(query.closest(broadphase, btVector3(0, 0, -0.9f), btVector3(0, 0, 10), AcceptAll(), hit));
  struct NotBall : RayQueryFilter {
    const btCollisionObject* ball;
    bool accepts(const btCollisionObject& o) const override { return &o != ball; }
  } notBall;
  notBall.ball = &ball;
  ASSERT_TRUE(query.closest(broadphase, btVector3(0, 0, -10), btVector3(0, 0, 10), notBall, hit));
  EXPECT_EQ(hit.object, &box);
}

}  // namespace
}  // namespace sniper
