// The Bullet world behind the physics service: building each object's
// collision objects and bodies, keeping them in step with the scene, the
// fixed step, queries with layer and trigger filters, trigger overlaps
// (found after each step, then delivered to scripts) and ragdoll joints.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletObjects.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/RigidBody.h"

namespace sniper {

namespace {

// Caps the length of casts, so an infinite maxDistance still gives a finite end point instead of
// infinities and NaN.
constexpr float kMaxQueryDistance = 100000.f;
constexpr float kPoseTolerance = 1e-4f;

// World placement of an object, from its cached world values.
void worldPose(const GameObject& o, Vec3& pos, Quat& rot, Vec3& scale) {
  pos = o.composedPosition();
  rot = o.rotation();
  scale = o.lossyScale();
}

btTransform objectTransform(const GameObject& o) { return toBt(o.composedPosition(), o.rotation()); }

// The quaternions q and -q are the same rotation, so the absolute value of the dot product is
// compared. The distance is compared squared, which saves a square root.
bool samePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) return false;
  return std::abs(a.getRotation().dot(b.getRotation())) > 1.0 - 1e-7;
}

bool hitsTriggers(TriggerQuery t, bool global) {
  return t == TriggerQuery::Collide || (t == TriggerQuery::UseGlobal && global);
}

Collider* colliderOf(const btCollisionObject* o) {
  return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// An object without a collider behind it, such as a body that has no shape, is never a hit. The
// layer is read from the object at each call, so a layer change needs no rebuild.
bool passesFilter(const Collider* c, LayerMask mask, bool triggers) {
  if (!c) return false;
  if ((mask & layers::bit(c->object().layer())) == 0) return false;
  return triggers || !c->isTrigger();
}

// Keeps the parts of one ragdoll (same non-zero group) from colliding.
struct GroupFilter : btOverlapFilterCallback {
  // A filter callback replaces Bullet's own group and mask test, so that test is repeated first.
  // After it, two bodies of group 3 are kept apart, while groups 3 and 4, or 0 and 0, may meet.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    int ga = a->getUserIndex(), gb = b->getUserIndex();
    return ga == 0 || ga != gb;
  }
};

struct RayFilter : RayQueryFilter {
  RayFilter(LayerMask m, bool t) : mask(m), triggers(t) {}
  bool accepts(const btCollisionObject& o) const override {
    return passesFilter(colliderOf(&o), mask, triggers);
  }
  LayerMask mask;
  bool triggers;
};

// Collects colliders touching or overlapping the query object.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* self, std::vector<Collider*>& out, LayerMask m, bool t)
      : self(self), out(out), mask(m), triggers(t) {}
  // This replaces Bullet's group and mask test, so a static query object also finds static
  // colliders. Callers that don't want such pairs must drop them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && passesFilter(colliderOf(o), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points that are close but still apart, with a positive distance. Only
    // touching or overlapping ones count.
    if (cp.getDistance() > 0) return 0;
    // The query object can arrive on either side of the pair.
    const btCollisionObject* other = w0->getCollisionObject() == self ? w1->getCollisionObject()
                                                                       : w0->getCollisionObject();
    Collider* c = colliderOf(other);
    // One pair can give several contact points, so a collider already listed is not added again.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return 0;
  }
  const btCollisionObject* self;
  std::vector<Collider*>& out;
  LayerMask mask;
  bool triggers;
};

// The skip list is held by reference and must stay unchanged until the sweep is done.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const std::vector<Collider*>& skip,
                LayerMask m, bool t)
      : ClosestConvexResultCallback(from, to), skip(skip), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Collider* c = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return passesFilter(c, mask, triggers) &&
           std::find(skip.begin(), skip.end(), c) == skip.end();
  }
  const std::vector<Collider*>& skip;
  LayerMask mask;
  bool triggers;
};

// Builds the joint's frame in world space with x along the bone, the axis a cone twist constraint
// twists about. A zero bone counts as pointing straight down. The helper axis switches when x is
// nearly vertical, because the cross product of near-parallel vectors would vanish. For a bone of
// (0, -2, 0), x is (0, -1, 0), the helper is (1, 0, 0), z is (0, 0, 1) and y is (1, 0, 0).
btTransform jointFrame(const Vec3& pivot, const Vec3& bone) {
  Vec3 x = normalizedOrZero(bone);
  if (x == Vec3(0.f)) x = Vec3(0.f, -1.f, 0.f);
  Vec3 helper = std::abs(x.y) < 0.9f ? Vec3(0.f, 1.f, 0.f) : Vec3(1.f, 0.f, 0.f);
  Vec3 z = glm::normalize(glm::cross(x, helper));
  Vec3 y = glm::cross(z, x);
  // The constructor takes rows, so the three axes are laid out as columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(basis, toBt(pivot));
}

// Bullet's default pools hold 4096 contact manifolds and 4096 collision
// algorithms up front (about 4 MiB); a mission keeps a few dozen of each.
// Past the pool Bullet allocates more as it needs them.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// The member order matters. The world is built from pointers to the members above it, and members
// are destroyed in reverse, so the joints' constraints go first, then the world, then the solver,
// broadphase, dispatcher and configuration it uses.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  GroupFilter filter;
  RayQuery rays;

  // Frames and limits are kept beside the constraint so that it can be made again after one of its
  // bodies is rebuilt. The constraint is null while either body is out of the world.
  struct Joint {
    JointId id;
    Ref<RigidBody> a, b;
    btTransform frameA, frameB;  // in each body's frame
    JointLimits limits;
    std::unique_ptr<btConeTwistConstraint> constraint;
  };
  std::vector<Joint> joints;
  JointId nextJoint = 1;

  struct Overlap {
    Ref<Collider> trigger, other;
  };
  // The pairs found by the last step and by the one being examined. They are swapped after each
  // step, which also reuses their memory.
  std::vector<Overlap> overlaps, nextOverlaps;
  struct Event {
    ObjRef a, b;
  };
  std::vector<Event> events;
  std::vector<Collider*> scratch, startOverlaps;
  std::vector<RigidBody*> writeOrder;
  std::vector<std::pair<int, RigidBody*>> depthScratch;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->world.setGravity(toBt(gravity_));
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  // Bounding boxes are refreshed only for awake objects: static colliders
  // and kinematic bodies have theirs refreshed when they are placed.
  impl_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components still registered (the world is normally gone first) must not
  // outlive the Bullet world they point into.
  for (auto& j : impl_->joints)
    if (j.constraint) impl_->world.removeConstraint(j.constraint.get());
  impl_->joints.clear();
  // Bodies go before colliders because a body may use a shape that its collider owns. Clearing the
  // registered flag makes a later unregister call return at once.
  for (RigidBody* b : bodies_) {
    if (b->added_) impl_->world.removeRigidBody(b->bt_->body.get());
    b->added_ = false;
    b->registered_ = false;
    b->bt_.reset();
  }
  for (Collider* c : colliders_) {
    if (c->bt_ && c->bt_->staticAdded) impl_->world.removeCollisionObject(c->bt_->staticObject.get());
    c->registered_ = false;
    c->bt_.reset();
  }
}

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  impl_->world.setGravity(toBt(g));
}

// --- Registration and building ---------------------------------------------

void PhysicsWorld::registerCollider(Collider& c) {
  if (c.registered_) return;
  // Set before the rebuild, which passes over unregistered colliders. A collider that is disabled
  // and enabled again gets a new, higher number and so moves to the end of the query order.
  c.registered_ = true;
  c.seq_ = nextSeq_++;
  colliders_.push_back(&c);
  rebuild(c.object());
}

void PhysicsWorld::unregisterCollider(Collider& c) {
  if (!c.registered_) return;
  // With the flag cleared, the rebuild takes the collider out and does not put it back. Its Bullet
  // objects may be freed only after that, since the world or the body could still be pointing at
  // them.
  c.registered_ = false;
  rebuild(c.object());
  c.bt_.reset();
  std::erase(colliders_, &c);
  std::erase(triggers_, &c);
  Ref<Collider> ref(&c);
  // Forgetting its pairs means a collider that comes back while still overlapping counts as
  // entering again.
  std::erase_if(impl_->overlaps,
                [&](const Impl::Overlap& o) { return o.trigger == ref || o.other == ref; });
}

void PhysicsWorld::registerBody(RigidBody& b) {
  if (b.registered_) return;
  b.registered_ = true;
  bodies_.push_back(&b);
  rebuild(b.object());
}

void PhysicsWorld::unregisterBody(RigidBody& b) {
  if (!b.registered_) return;
  // The body must still be in bodies_ during the rebuild, because takeOut finds it there. The
  // object's remaining colliders then become static. Freeing the Bullet body afterwards drops its
  // velocity, so a body that is registered again starts at rest.
  b.registered_ = false;
  rebuild(b.object());
  b.bt_.reset();
  b.hasPoses_ = false;
  std::erase(bodies_, &b);
}

// Takes everything the object has out of the world, then puts back whatever is still registered.
// Existing shapes are reused except that of `reshape`, which is made anew from its current
// settings.
void PhysicsWorld::rebuild(GameObject& object, Collider* reshape) {
  RigidBody* body = nullptr;
  for (const auto& comp : object.components())
    if (auto* rb = dynamic_cast<RigidBody*>(comp.get()))
      if (rb->registered_) {
        body = rb;
        break;
      }
  std::vector<Collider*> own;
  for (const auto& comp : object.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get())) own.push_back(c);

  takeOut(object, own, reshape);
  // Deactivated or being destroyed: the other components leave on their own.
  if (!object.activeInHierarchy()) return;

  Vec3 pos, scale;
  Quat rot;
  worldPose(object, pos, rot, scale);
  // The body's shape is its object's first collider; the others stand as
  // static collision objects.
  Collider* bodyShape = nullptr;
  for (Collider* c : own) {
    if (!c->registered_) continue;
    if (!c->bt_) makeShape(*c, scale);
    // takeOut has removed this object's entries, so this cannot list a trigger twice.
    if (c->trigger_) triggers_.push_back(c);
    if (body && !bodyShape) {
      bodyShape = c;
      continue;
    }
    addStatic(*c, pos, rot);
  }
  // The triggers just added stand at the end of the list; sorting restores the registration order,
  // which also sets the order of trigger events.
  std::sort(triggers_.begin(), triggers_.end(),
            [](Collider* a, Collider* b) { return a->seq_ < b->seq_; });

  if (!body) return;
  addBody(*body, bodyShape, pos, rot);
  // The body is a new Bullet object, so constraints removed with the old one have to be made
  // again.
  connectJoints();
}

void PhysicsWorld::takeOut(GameObject& object, const std::vector<Collider*>& own, Collider* reshape) {
  btDiscreteDynamicsWorld& w = impl_->world;
  // Searches the list of bodies rather than trusting the registered flag, since a body that is
  // leaving has already cleared it.
  for (RigidBody* rb : bodies_) {
    if (&rb->object() != &object) continue;
    if (rb->added_) {
      // A constraint points at both of its bodies, so it has to leave the world before either of
      // them does.
      for (auto& j : impl_->joints)
        if (j.constraint && (j.a.get() == rb || j.b.get() == rb)) {
          w.removeConstraint(j.constraint.get());
          j.constraint.reset();
        }
      w.removeRigidBody(rb->bt_->body.get());
      rb->added_ = false;
    }
    rb->shapeFrom_ = nullptr;
  }
  for (Collider* c : own) {
    if (c->bt_ && c->bt_->staticAdded) {
      w.removeCollisionObject(c->bt_->staticObject.get());
      c->bt_->staticAdded = false;
    }
  }
  // Only now does neither the body nor the static object in the world use the old shape, so it can
  // be freed.
  if (reshape) reshape->bt_.reset();
  std::erase_if(triggers_, [&](Collider* c) { return &c->object() == &object; });
}

// The object's scale is built into the shape here. Sizes use its absolute value, while the centre
// below keeps the sign, so a mirrored object also mirrors its collider's offset.
void PhysicsWorld::makeShape(Collider& c, const Vec3& scale) {
  const Vec3 absScale = glm::abs(scale);
  auto bt = std::unique_ptr<ColliderBullet, ColliderBulletDeleter>(new ColliderBullet);
  const Vec3 sz = c.size_;
  switch (c.shape_) {
    case ColliderShape::Box:
      // Bullet takes half extents: size (2, 1, 1) at scale (1, 2, 1) gives (1, 1, 0.5).
      bt->shape = std::make_unique<btBoxShape>(toBt(0.5f * sz * absScale));
      break;
    case ColliderShape::Sphere:
      // A sphere cannot stretch, so the largest of the three scales sets its radius.
      bt->shape = std::make_unique<btSphereShape>(sz.x * std::max({absScale.x, absScale.y, absScale.z}));
      break;
    case ColliderShape::Capsule: {
      float r = sz.x * std::max(absScale.x, absScale.z);
      // Bullet's capsule height runs between the centres of the caps, while ours runs end to end.
      // Radius 0.5 and height 2 give 2 - 1 = 1. A height below twice the radius gives 0, which
      // leaves a sphere.
      float h = std::max(0.f, sz.y * absScale.y - 2.f * r);
      bt->shape = std::make_unique<btCapsuleShape>(r, h);
      break;
    }
  }
  bt->offset = btTransform(btQuaternion::getIdentity(), toBt(c.center_ * scale));
  c.bt_ = std::move(bt);
}

void PhysicsWorld::addStatic(Collider& c, const Vec3& pos, const Quat& rot) {
  ColliderBullet& bt = *c.bt_;
  if (!bt.staticObject) bt.staticObject = std::make_unique<btCollisionObject>();
  btCollisionObject& so = *bt.staticObject;
  so.setCollisionShape(bt.shape.get());
  // Queries and filters get from a Bullet object back to its collider through this pointer.
  so.setUserPointer(&c);
  so.setWorldTransform(toBt(pos, rot) * bt.offset);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // A trigger is still found by contact tests but pushes nothing.
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  so.setCollisionFlags(flags);
  // Asleep: Bullet leaves its bounding box alone; it changes only when the
  // collider is placed anew (syncCollider). Awake bodies still meet it.
  so.forceActivationState(ISLAND_SLEEPING);
  // Static objects never pair with each other in the broadphase. Contact tests with their own
  // filter can still find them.
  impl_->world.addCollisionObject(&so, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  bt.staticAdded = true;
}

void PhysicsWorld::addBody(RigidBody& body, Collider* bodyShape, const Vec3& pos, const Quat& rot) {
  // The body is made anew on every change: Bullet keeps a body made static
  // static, whatever its flags say later.
  Vec3 keepVelocity(0.f), keepSpin(0.f);
  // A simulated body carries its motion over into the new one, so changing a setting in mid-flight
  // does not stop it. A kinematic body starts with none.
  if (body.bt_ && body.bt_->body && !body.kinematic_) {
    keepVelocity = fromBt(body.bt_->body->getLinearVelocity());
    keepSpin = fromBt(body.bt_->body->getAngularVelocity());
  }
  auto bt = std::unique_ptr<RigidBodyBullet, RigidBodyBulletDeleter>(new RigidBodyBullet);
  btCollisionShape* shape;
  if (bodyShape) {
    shape = bodyShape->bt_->shape.get();
    bt->offset = bodyShape->bt_->offset;
  } else {
    bt->emptyShape = std::make_unique<btEmptyShape>();
    shape = bt->emptyShape.get();
  }
  const bool kinematic = body.kinematic_;
  // Bullet treats a mass of 0 as immovable, so a simulated body gets at least 0.001.
  const btScalar mass = kinematic ? 0 : std::max(1e-3f, body.mass_);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // An empty shape has no volume to work out inertia from. The mass stands in on each axis so
    // that the body can still turn.
    if (bodyShape)
      shape->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(mass, mass, mass);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  // Bullet's body sits at the collider's centre, which is thus the centre of mass, and not at the
  // object's origin. The offset converts between the two, and writeBack undoes it.
  info.m_startWorldTransform = toBt(pos, rot) * bt->offset;
  info.m_linearDamping = body.linearDamping;
  info.m_angularDamping = body.angularDamping;
  bt->body = std::make_unique<btRigidBody>(info);
  btRigidBody& rb = *bt->body;
  // Null for a body without a collider, which keeps it out of every query.
  rb.setUserPointer(bodyShape);
  rb.setUserIndex(body.selfCollisionGroup);
  int flags = rb.getCollisionFlags();
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (bodyShape && bodyShape->trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  if (kinematic) rb.setActivationState(DISABLE_DEACTIVATION);
  if (body.freezeRotation_) rb.setAngularFactor(0);
  // This flag must be set before the body is added, because adding a body gives it the world's
  // gravity unless the flag is there.
  if (!body.gravity_) rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.bt_ = std::move(bt);
  body.shapeFrom_ = bodyShape;
  // The collision flags must be final by now: Bullet chooses the body's group and mask from them.
  impl_->world.addRigidBody(&rb);
  if (!body.gravity_) rb.setGravity(btVector3(0, 0, 0));
  if (!kinematic) {
    rb.setLinearVelocity(toBt(keepVelocity));
    rb.setAngularVelocity(toBt(keepSpin));
  }
  body.added_ = true;
  // Recording the current pose as written keeps the next sync from taking it for a move by a
  // script. Equal previous and current poses keep lateFrame from blending in from an old place.
  body.writtenPos_ = pos;
  body.writtenRot_ = rot;
  body.prevPos_ = body.currPos_ = pos;
  body.prevRot_ = body.currRot_ = rot;
  body.hasPoses_ = true;
}

void PhysicsWorld::connectJoints() {
  // Joints whose two bodies are both in the world again.
  for (auto& j : impl_->joints) {
    if (j.constraint) continue;
    RigidBody* a = j.a.get();
    RigidBody* b = j.b.get();
    if (!a || !b || !a->added_ || !b->added_) continue;
    j.constraint = std::make_unique<btConeTwistConstraint>(*a->bt_->body, *b->bt_->body,
                                                           j.frameA, j.frameB);
    const float d2r = float(SIMD_PI / 180.0);
    // Limits are given in degrees and Bullet takes radians. Using one swing for both axes makes
    // the cone round.
    j.constraint->setLimit(j.limits.swing * d2r, j.limits.swing * d2r, j.limits.twist * d2r);
    // The last argument turns off collisions between the two linked bodies, which usually overlap
    // at the joint.
    impl_->world.addConstraint(j.constraint.get(), true);
  }
  // A joint waiting for a body that is merely out of the world stays listed. It is dropped once
  // either body no longer exists.
  std::erase_if(impl_->joints,
                [](auto& j) { return !j.constraint && (!j.a.get() || !j.b.get()); });
}

// --- Joints ---------------------------------------------------------------------

JointId PhysicsWorld::addJoint(RigidBody& parent, RigidBody& child, const Vec3& worldPivot,
                               const Vec3& bone, JointLimits limits) {
  // Ids start at 1, so 0 tells the caller that no joint was made.
  if (!parent.added_ || !child.added_) return 0;
  btTransform frame = jointFrame(worldPivot, bone);
  Impl::Joint j;
  j.id = impl_->nextJoint++;
  j.a = Ref<RigidBody>(&parent);
  j.b = Ref<RigidBody>(&child);
  // The same world frame is stored relative to each body, so the joint starts without strain in
  // the pose the bodies have now. With unrotated bodies at heights 1 and 0 and a pivot at 0.5, the
  // frames sit at -0.5 and +0.5.
  j.frameA = parent.bt_->body->getWorldTransform().inverse() * frame;
  j.frameB = child.bt_->body->getWorldTransform().inverse() * frame;
  j.limits = limits;
  j.constraint = std::make_unique<btConeTwistConstraint>(*parent.bt_->body, *child.bt_->body,
                                                         j.frameA, j.frameB);
  const float d2r = float(SIMD_PI / 180.0);
  j.constraint->setLimit(limits.swing * d2r, limits.swing * d2r, limits.twist * d2r);
  impl_->world.addConstraint(j.constraint.get(), true);
  impl_->joints.push_back(std::move(j));
  return impl_->joints.back().id;
}

void PhysicsWorld::removeJoint(JointId id) {
  auto& joints = impl_->joints;
  auto it = std::find_if(joints.begin(), joints.end(), [id](auto& j) { return j.id == id; });
  if (it == joints.end()) return;
  if (it->constraint) impl_->world.removeConstraint(it->constraint.get());
  joints.erase(it);
}

// Joints waiting for a body to return to the world are not counted.
std::size_t PhysicsWorld::jointCount() const {
  return std::count_if(impl_->joints.begin(), impl_->joints.end(),
                       [](auto& j) { return j.constraint != nullptr; });
}

// --- Keeping Bullet in step with the scene -------------------------------------------

void PhysicsWorld::syncCollider(Collider& c) {
  // A collider carried by a body has no static object in the world; syncBodyFromObject moves it.
  if (!c.bt_ || !c.bt_->staticAdded) return;
  // Unmoved since the last look: its pose is the one already compared.
  const std::uint32_t version = c.object().poseVersion();
  if (c.bt_->syncedPose == version) return;
  c.bt_->syncedPose = version;
  btCollisionObject& so = *c.bt_->staticObject;
  btTransform t = objectTransform(c.object()) * c.bt_->offset;
  // The comparison is with Bullet's pose, not the last one seen, so slow drift adds up: after two
  // moves of 0.00006 the gap is 0.00012, above the tolerance, and the collider is placed anew.
  if (samePose(t, so.getWorldTransform())) return;
  so.setWorldTransform(t);
  // Nothing else refreshes the bounding box of a sleeping object, and without this queries would
  // search at the old place.
  impl_->world.updateSingleAabb(&so);
}

// A kinematic body follows its object. A simulated body drives its object instead, and follows
// only when something other than physics has moved the object.
void PhysicsWorld::syncBodyFromObject(RigidBody& b, bool teleportSimulated) {
  if (!b.added_) return;
  btRigidBody& rb = *b.bt_->body;
  if (b.kinematic_) {
    const std::uint32_t version = b.object().poseVersion();
    if (b.bt_->syncedPose == version) return;
    b.bt_->syncedPose = version;
    btTransform t = objectTransform(b.object()) * b.bt_->offset;
    if (samePose(t, rb.getWorldTransform())) return;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    impl_->world.updateSingleAabb(&rb);
    b.bt_->movedSinceStep = true;
    return;
  }
  if (!teleportSimulated) return;
  // A script moved a simulated body's object: the body jumps there.
  Vec3 p, s;
  Quat q;
  worldPose(b.object(), p, q, s);
  // The pose physics last wrote is the reference. If it wrote height 1 and the object now stands
  // at 5, a script moved it; if the object still stands at 1, Bullet's pose is left alone.
  if (glm::length(p - b.writtenPos_) <= kPoseTolerance &&
      std::abs(glm::dot(q, b.writtenRot_)) > 1.f - 1e-6f)
    return;
  btTransform t = toBt(p, q) * b.bt_->offset;
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  // A sleeping body would otherwise hang at its new place without falling.
  rb.activate(true);
  impl_->world.updateSingleAabb(&rb);
  // Setting all three poses to the target keeps lateFrame from drawing a slide between the old
  // place and the new one.
  b.writtenPos_ = b.prevPos_ = b.currPos_ = p;
  b.writtenRot_ = b.prevRot_ = b.currRot_ = q;
}

void PhysicsWorld::syncTransforms() {
  for (Collider* c : colliders_) syncCollider(*c);
  for (RigidBody* b : bodies_) syncBodyFromObject(*b, true);
  syncedFrame_ = engine_.world().clock().frameCount;
}

void PhysicsWorld::syncIfStale() {
  // One sync per frame is enough by default. Objects moved after it are seen by that frame's later
  // queries only with autoSyncTransforms on.
  if (autoSyncTransforms || syncedFrame_ != engine_.world().clock().frameCount) syncTransforms();
}

void PhysicsWorld::writeBack(RigidBody& b) {
  const btTransform t = b.bt_->body->getWorldTransform() * b.bt_->offset.inverse();
  GameObject& o = b.object();
  Vec3 p = fromBt(t.getOrigin());
  Quat q = glm::normalize(fromBt(t.getRotation()));
  o.setPosition(p);
  o.setRotation(q);
  b.prevPos_ = b.currPos_;
  b.prevRot_ = b.currRot_;
  b.currPos_ = p;
  b.currRot_ = q;
  Vec3 s;
  // The pose is read back from the object rather than copied from p and q: passing through a
  // parent's transform can round it, and the difference could look like a move by a script.
  worldPose(o, b.writtenPos_, b.writtenRot_, s);
}

// --- Frame loop ----------------------------------------------------------------------

void PhysicsWorld::physicsStep(double dt) {
  syncTransforms();
  // A kinematic body that was not placed anew since the last step sleeps
  // through this one: Bullet then neither works out its velocity (always
  // zero here, as it is placed with its interpolation pose) nor refreshes
  // its bounding box (done when it was placed). One that moved is awake
  // and wakes the bodies it touches.
  for (RigidBody* b : bodies_) {
    if (!b->added_ || !b->kinematic_) continue;
    b->bt_->body->forceActivationState(b->bt_->movedSinceStep ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    b->bt_->movedSinceStep = false;
  }
  // With 0 substeps Bullet advances by exactly dt in one step and keeps no time accumulator of its
  // own, so the caller's fixed step stays in charge.
  impl_->world.stepSimulation(btScalar(dt), 0);
  ++steps_;

  // Parents before children, so a written parent does not move a child
  // that was already placed.
  auto& order = impl_->depthScratch;
  order.clear();
  for (RigidBody* b : bodies_) {
    if (!b->added_ || b->kinematic_) continue;
    // Bullet leaves a sleeping body where it is, so its object needs no writing.
    if (!b->bt_->body->isActive() && b->hasPoses_) {
      b->prevPos_ = b->currPos_;  // asleep: nothing to interpolate
      b->prevRot_ = b->currRot_;
      continue;
    }
    int depth = 0;
    for (GameObject* p = b->object().parent(); p; p = p->parent()) ++depth;
    order.emplace_back(depth, b);
  }
  // Being stable, the sort keeps bodies of equal depth in registration order.
  std::stable_sort(order.begin(), order.end(),
                   [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : order) writeBack(*b);

  detectTriggers();
}

void PhysicsWorld::lateFrame() {
  const Clock& clock = engine_.world().clock();
  // How far the frame's time lies past the last fixed step, as a share of one step. A quarter of a
  // step gives 0.25, so the object is shown a quarter of the way from the previous pose to the
  // current one, and the picture trails the simulation by up to one step.
  const double alpha = std::clamp((clock.time - clock.fixedTime) / Clock::kFixedStep, 0.0, 1.0);
  for (RigidBody* b : bodies_) {
    if (!b->interpolate || !b->added_ || b->kinematic_ || !b->hasPoses_) continue;
    GameObject& o = b->object();
    Vec3 p = glm::mix(b->prevPos_, b->currPos_, float(alpha));
    Quat q = glm::slerp(b->prevRot_, b->currRot_, float(alpha));
    o.setPosition(p);
    o.setRotation(q);
    Vec3 s;
    // The blended pose counts as written by physics, so the next sync does not teleport the body
    // to it.
    worldPose(o, b->writtenPos_, b->writtenRot_, s);
  }
}

// Finds the pairs that touch after this step, compares them with those of the step before and
// reports only the new ones. A pair that stays together is reported once; after parting, it is
// reported again when it next meets.
void PhysicsWorld::detectTriggers() {
  auto& next = impl_->nextOverlaps;
  next.clear();
  for (Collider* t : triggers_) {
    btCollisionObject* self = nullptr;
    RigidBody* tb = t->attachedBody();
    if (tb && tb->added_)
      self = tb->bt_->body.get();
    else if (t->bt_ && t->bt_->staticAdded)
      self = t->bt_->staticObject.get();
    if (!self) continue;
    impl_->scratch.clear();
    // Trigger events look at all layers and at other triggers, whatever the query settings say.
    OverlapCallback cb(self, impl_->scratch, layers::All, true);
    impl_->world.contactTest(self, cb);
    for (Collider* other : impl_->scratch) {
      if (other == t) continue;
      // Two triggers touching make one overlap, not two.
      if (other->isTrigger() && other->seq_ < t->seq_) continue;
      if (!tb && !other->attachedBody()) continue;  // two static colliders never meet
      next.push_back({Ref<Collider>(t), Ref<Collider>(other)});
    }
  }
  auto& events = impl_->events;
  events.clear();
  for (auto& o : next) {
    bool known = std::any_of(impl_->overlaps.begin(), impl_->overlaps.end(), [&](auto& k) {
      return k.trigger == o.trigger && k.other == o.other;
    });
    if (!known) events.push_back({o.trigger->object().ref(), o.other->object().ref()});
  }
  // Swapped before any script runs, so a collider unregistered by a handler is erased from the
  // list the next step compares with.
  impl_->overlaps.swap(next);

  // Delivered after Bullet is done: scripts may change the world freely.
  auto deliver = [](const ObjRef& to, const ObjRef& other) {
    // Both objects are looked up again in each round, and components are reached by index, because
    // a handler may destroy either object or change the list of components.
    for (std::size_t i = 0;; ++i) {
      GameObject* o = to.get();
      GameObject* x = other.get();
      if (!o || !x || i >= o->components().size()) return;
      auto* s = dynamic_cast<Script*>(o->components()[i].get());
      if (s && s->isActiveAndEnabled()) s->onTriggerEntered(*x);
    }
  };
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Copied so that the second delivery does not depend on the event list staying unchanged
    // during the first.
    Impl::Event e = events[i];
    deliver(e.a, e.b);
    deliver(e.b, e.a);
  }
}

// --- Queries -----------------------------------------------------------------------------

GameObject* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }

RigidBody* RaycastHit::rigidBody() const { return collider ? collider->attachedBody() : nullptr; }

// Returns the closest collider that passes the filters. On a miss, or with a zero direction, `hit`
// is left as it was.
bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, TriggerQuery triggers) {
  Vec3 dir = normalizedOrZero(direction);
  // Written as a negation so that a NaN distance is refused too.
  if (dir == Vec3(0.f) || !(maxDistance > 0.f)) return false;
  syncIfStale();
  const float dist = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * dist);
  RayQueryHit found;
  if (!impl_->rays.closest(impl_->broadphase, from, to,
                           RayFilter(mask, hitsTriggers(triggers, queriesHitTriggers)), found))
    return false;
  const btScalar fraction = btScalar(found.fraction);
  btVector3 point;
  point.setInterpolate3(from, to, fraction);
  hit.collider = colliderOf(found.object);
  hit.point = fromBt(point);
  hit.normal = normalizedOrZero(fromBt(found.normal));
  // The fraction is a share of the capped length: 0.2 of a ray of 50 is a distance of 10.
  hit.distance = float(fraction) * dist;
  return hit.collider != nullptr;
}

bool PhysicsWorld::boxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                           RaycastHit& hit, const Quat& orientation, float maxDistance,
                           LayerMask mask, TriggerQuery triggers) {
  Vec3 dir = normalizedOrZero(direction);
  if (dir == Vec3(0.f) || !(maxDistance > 0.f)) return false;
  syncIfStale();
  const bool trig = hitsTriggers(triggers, queriesHitTriggers);
  btBoxShape box(toBt(glm::abs(halfExtents)));
  // Bullet reports, at fraction 0, colliders the box already overlaps
  // (when it moves deeper into them); those are not hits of a sweep.
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(toBt(center, orientation));
  // Colliders the box overlaps at its start are gathered under the same filters and then skipped
  // for the whole sweep, so it can hit something behind them.
  impl_->startOverlaps.clear();
  OverlapCallback overlap(&probe, impl_->startOverlaps, mask, trig);
  impl_->world.contactTest(&probe, overlap);

  const float dist = std::min(maxDistance, kMaxQueryDistance);
  const btTransform from = toBt(center, orientation);
  const btTransform to = toBt(center + dir * dist, orientation);
  SweepCallback cb(from.getOrigin(), to.getOrigin(), impl_->startOverlaps, mask, trig);
  impl_->world.convexSweepTest(&box, from, to, cb, 0);
  if (!cb.hasHit()) return false;
  hit.collider = colliderOf(cb.m_hitCollisionObject);
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = normalizedOrZero(fromBt(cb.m_hitNormalWorld));
  // This is how far the box's centre travels before contact, not the distance from the centre to
  // the hit point.
  hit.distance = float(cb.m_closestHitFraction) * dist;
  return hit.collider != nullptr;
}

int PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents,
                             std::vector<Collider*>& out, const Quat& orientation, LayerMask mask,
                             TriggerQuery triggers) {
  // The caller's list is replaced, not added to, and ends up empty when nothing overlaps.
  out.clear();
  syncIfStale();
  btBoxShape box(toBt(glm::abs(halfExtents)));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(toBt(center, orientation));
  OverlapCallback cb(&probe, out, mask, hitsTriggers(triggers, queriesHitTriggers));
  impl_->world.contactTest(&probe, cb);
  // Bullet's reporting order depends on its internal tree, so sorting by registration makes the
  // result repeatable.
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->seq_ < b->seq_; });
  return int(out.size());
}

}  // namespace sniper
