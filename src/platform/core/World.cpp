// Object lifecycle, the frame loop in its fixed order, the delayed-call and
// routine scheduler, and scene loading.
#include "platform/core/World.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"

namespace sniper {

namespace {
// Slack for comparing summed doubles: game time or the physics accumulator may land a hair below
// the exact value, and without this a due step or call would slip to the next frame.
constexpr double kTimeEpsilon = 1e-9;
// Sixteen steps cover 0.32 s of game time; a frame of 1 s runs these and drops the other 0.68 s.
constexpr int kMaxPhysicsStepsPerFrame = 16;
}  // namespace

World::World(Engine& engine) : engine_(engine) {
  slots_.emplace_back();           // index 0 is never used: a zero handle is none
  componentSlots_.emplace_back();
}

// roots() hands out a copy, so destroyTree can edit rootsInOrder_ during the walk. A root
// destroyed by another's hook can still be asked for destroyed_, because its memory stays in
// graveyard_ until the end.
World::~World() {
  // Tear everything down with hooks while the engine's services still exist.
  for (GameObject* r : roots())
    if (!r->destroyed_) destroyTree(*r);
  delayed_.clear();
  routines_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
}

// --- Objects ----------------------------------------------------------------

GameObject& World::create(std::string name, GameObject* parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken only after the possible emplace_back, which may move the slots. A reused slot has a
  // higher generation than its last occupant had, so old handles do not resolve to the new object.
  Slot& slot = slots_[index];
  slot.object.reset(new GameObject(this, index, slot.gen, std::move(name)));
  GameObject* o = slot.object.get();
  o->creationSeq_ = seq_++;
  o->parent_ = parent;
  (parent ? parent->children_ : rootsInOrder_).push_back(o);
  o->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  // While a batch is open the object only gets listed; its create and enable hooks wait for
  // endBatch.
  if (batchDepth_ > 0) {
    o->inBatch_ = true;
    batchObjects_.push_back(o);
  }
  ++liveObjects_;
  return *o;
}

GameObject& World::instantiate(const Template& recipe, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  // The batch holds back the hooks until the root has its parent, position and rotation, so
  // onCreate sees the final placement. Inside an outer batch, the endBatch below only lowers the
  // depth and the hooks wait for the outer one.
  beginBatch();
  GameObject& root = recipe.build(*this);
  if (parent) root.setParent(parent, false);
  root.setPosition(position);
  root.setRotation(rotation);
  endBatch();
  return root;
}

GameObject* World::resolve(std::uint32_t index, std::uint32_t gen) const {
  if (index == 0 || index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  // The generation rejects handles to an earlier occupant of the slot. During destroyTree the
  // object still resolves in its hooks, as destroyed_ is set after them.
  return s.gen == gen && s.object && !s.object->destroyed_ ? s.object.get() : nullptr;
}

Component* World::resolveComponent(std::uint32_t index, std::uint32_t gen) const {
  if (index == 0 || index >= componentSlots_.size()) return nullptr;
  const ComponentSlot& s = componentSlots_[index];
  return s.gen == gen ? s.component : nullptr;
}

// Gives the component a handle slot and appends it to each list it belongs to, storing its
// position there so that unlist can clear the entry without a search. Appending keeps the lists in
// registration order, which findFirstScript relies on.
void World::registerComponent(Component& c) {
  std::uint32_t index;
  if (!freeComponentSlots_.empty()) {
    index = freeComponentSlots_.back();
    freeComponentSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(componentSlots_.size());
    componentSlots_.emplace_back();
  }
  componentSlots_[index].component = &c;
  c.index_ = index;
  c.gen_ = componentSlots_[index].gen;
  c.listPos_ = components_.size();
  components_.push_back(&c);
  if (c.typeId_ >= byType_.size()) byType_.resize(c.typeId_ + 1);
  auto& sameType = byType_[c.typeId_];
  // A type is listed once and stays listed even when its last component goes, because typesFor
  // remembers how far into typesPresent_ each query has read. A non-empty list means the type is
  // already known, which saves the search.
  if (sameType.empty() && std::find(typesPresent_.begin(), typesPresent_.end(), c.typeId_) ==
                              typesPresent_.end())
    typesPresent_.push_back(c.typeId_);
  c.typePos_ = sameType.size();
  sameType.push_back(&c);
  if (c.isScript_) {
    auto& s = static_cast<Script&>(c);
    if (c.typeId_ >= scriptClassNames_.size()) scriptClassNames_.resize(c.typeId_ + 1);
    scriptClassNames_[c.typeId_] = s.className();
    s.scriptPos_ = scripts_.size();
    scripts_.push_back(&s);
    if (s.hooks_ & Script::kFrameHook) {
      s.framePos_ = frameHooks_.scripts.size();
      frameHooks_.scripts.push_back(&s);
      // Starts switched off; runPendingStarts turns it on through refreshHooks just before
      // onStart.
      frameHooks_.live.push_back(0);
    }
    if (s.hooks_ & Script::kPhysicsStepHook) {
      s.physicsPos_ = physicsHooks_.scripts.size();
      physicsHooks_.scripts.push_back(&s);
      physicsHooks_.live.push_back(0);
    }
  }
  GameObject& o = *c.object_;
  // Otherwise the hooks come later, from endBatch or when the object becomes active.
  if (!o.inBatch_ && o.activeInHierarchy_) runCreateAndEnable(c);
}

void World::refreshActive(GameObject& o, bool parentActive) {
  bool now = parentActive && o.activeSelf_;
  // An unchanged state here means nothing below can change either, so the walk stops: activating
  // the parent of a child whose own flag is off leaves that child's whole subtree alone.
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  // The live flags change before any hook runs, so a script switched off by an earlier script's
  // onFrame is skipped in the same pass.
  for (auto& c : o.components_)
    if (c->isScript_ && !c->destroyed_) refreshHooks(static_cast<Script&>(*c));
  if (!o.inBatch_) {
    if (now)
      objectActivated(o);
    else
      objectDeactivated(o);
  }
  // Children are visited by index: a hook may have changed the list.
  for (std::size_t i = 0; i < o.children_.size(); ++i)
    refreshActive(*o.children_[i], o.activeInHierarchy_);
}

void World::objectActivated(GameObject& o) {
  // By index, because a hook may add components. One that already ran its hooks on being added is
  // passed over by its flags, and a hook that deactivates or destroys the object ends the walk.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_ || o.destroyed_) return;
    Component& c = *o.components_[i];
    if (!c.destroyed_) runCreateAndEnable(c);
  }
}

void World::objectDeactivated(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    // Only routines stop here. Delayed calls stay queued, and runDue makes them even on an
    // inactive owner as long as it exists.
    if (c.isScript_) stopRoutines(static_cast<Script&>(c));
    if (c.enabledHookRan_) {
      // Cleared before the call, so a hook that leads back here cannot run onDisable a second
      // time.
      c.enabledHookRan_ = false;
      c.onDisable();
    }
  }
}

// Runs onCreate once in the component's life, onEnable once per activation, and then queues the
// start. Each flag is set before its hook, so re-entry does not repeat it.
void World::runCreateAndEnable(Component& c) {
  GameObject& o = *c.object_;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
    // onCreate may have destroyed the component or hidden its object; onEnable then waits for the
    // next activation.
    if (c.destroyed_ || !o.activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enabledHookRan_) {
    c.enabledHookRan_ = true;
    c.onEnable();
    if (c.destroyed_) return;
  }
  if (c.isScript_ && c.enabled_) queueStart(static_cast<Script&>(c));
}

void World::queueStart(Script& s) {
  // Keeps a script in the queue at most once. The queue holds weak handles, so a script destroyed
  // before its start simply drops out.
  if (s.started_ || s.startQueued_) return;
  s.startQueued_ = true;
  pendingStarts_.push_back(Ref<Script>(&s));
}

void World::endBatch() {
  // Only the outermost batch goes on: with depth 2 this lowers it to 1 and returns. A call without
  // an open batch does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<GameObject*> batch;
  // Swapped out first, so a hook that opens its own batch fills a fresh list.
  batch.swap(batchObjects_);
  // All objects leave the batch before the first hook runs, so a hook that shows or hides another
  // of them gets the normal behaviour.
  for (GameObject* o : batch) o->inBatch_ = false;
  for (GameObject* o : batch)
    if (!o->destroyed_ && o->activeInHierarchy_) objectActivated(*o);
}

void World::destroy(ObjRef object, double delaySeconds) {
  if (!object) return;
  // Without a delay the object lives until endOfFrame, so the rest of the frame can still use it.
  if (delaySeconds <= 0.0) {
    pendingDestroy_.push_back(object);
    return;
  }
  // The delay is game time. With 2 s asked at time 10, the first runDue at time 12 queues the
  // object and endOfFrame of that same frame destroys it. If it is gone by then, the weak handle
  // makes this a no-op.
  invoke(nullptr, [this, object] { pendingDestroy_.push_back(object); }, delaySeconds);
}

void World::destroyNow(ObjRef object) {
  if (GameObject* o = object.get()) destroyTree(*o);
}

void World::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  // Both hooks run while the component is still listed and its handles still resolve. onDestroy is
  // called only if onCreate was.
  if (c->enabledHookRan_) {
    c->enabledHookRan_ = false;
    c->onDisable();
  }
  if (c->created_) c->onDestroy();
  c->destroyed_ = true;
  if (c->isScript_) stopRoutines(static_cast<Script&>(*c));
  unlist(*c);
  listsDirty_ = true;
  ComponentSlot& slot = componentSlots_[c->index_];
  slot.component = nullptr;
  // Raised before the slot can be reused, so handles to this component never reach the next one.
  ++slot.gen;
  freeComponentSlots_.push_back(c->index_);
  auto& list = c->object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Kept in memory until the end of the frame, since a script may be destroying itself from
    // inside one of its own methods.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

// For an active parent P with child C outside a batch, the hooks run as P.onDisable, C.onDisable,
// C.onDestroy, P.onDestroy.
void World::destroyTree(GameObject& o) {
  if (o.destroyed_) return;
  // Disabled hooks first, while the whole tree still exists.
  if (o.activeInHierarchy_) {
    o.activeInHierarchy_ = false;
    if (!o.inBatch_) objectDeactivated(o);
  }
  // Each call removes the child from children_, which is what ends the loop; children added by a
  // hook meanwhile are destroyed too.
  while (!o.children_.empty()) {
    GameObject* child = o.children_.back();
    destroyTree(*child);
  }
  for (auto& cp : o.components_) {
    Component& c = *cp;
    if (c.destroyed_) continue;
    if (c.enabledHookRan_) {
      c.enabledHookRan_ = false;
      c.onDisable();
    }
    if (c.created_) c.onDestroy();
    c.destroyed_ = true;
    if (c.isScript_) stopRoutines(static_cast<Script&>(c));
    unlist(c);
    ComponentSlot& slot = componentSlots_[c.index_];
    slot.component = nullptr;
    ++slot.gen;
    freeComponentSlots_.push_back(c.index_);
  }
  listsDirty_ = true;
  // Set only after all hooks, so that handles to the object still work inside them.
  o.destroyed_ = true;
  auto& siblings = o.parent_ ? o.parent_->children_ : rootsInOrder_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
  o.parent_ = nullptr;
  if (o.inBatch_) {
    // endBatch walks raw pointers, so a destroyed object must leave its list.
    batchObjects_.erase(std::remove(batchObjects_.begin(), batchObjects_.end(), &o),
                        batchObjects_.end());
  }
  Slot& slot = slots_[o.index_];
  ++slot.gen;
  // The index is free for reuse at once, but the object's memory stays until endOfFrame, as
  // callers further up the stack may still hold a reference to it.
  graveyard_.push_back(std::move(slot.object));
  freeSlots_.push_back(o.index_);
  --liveObjects_;
}

// Takes a destroyed component out of every list that names it.
void World::unlist(Component& c) {
  // Entries are nulled, not erased: a loop may be walking these lists by index, and the positions
  // stored in other components must stay right until compactLists.
  components_[c.listPos_] = nullptr;
  byType_[c.typeId_][c.typePos_] = nullptr;
  if (c.isScript_) {
    auto& s = static_cast<Script&>(c);
    scripts_[s.scriptPos_] = nullptr;
    if (s.hooks_ & Script::kFrameHook) {
      frameHooks_.scripts[s.framePos_] = nullptr;
      // The hook loops test only this flag before using the pointer, so it must be cleared along
      // with it.
      frameHooks_.live[s.framePos_] = 0;
    }
    if (s.hooks_ & Script::kPhysicsStepHook) {
      physicsHooks_.scripts[s.physicsPos_] = nullptr;
      physicsHooks_.live[s.physicsPos_] = 0;
    }
  }
}

bool World::liveFor(const Script& s) {
  // started_ is part of the test, so a script gets no frame or physics hook before its start.
  return s.started_ && s.enabled_ && !s.destroyed_ && s.object_->activeInHierarchy_;
}

// Caches liveFor in the hook lists. It has to run whenever started_, enabled_ or
// activeInHierarchy_ changes, or the loops act on an old answer.
void World::refreshHooks(Script& s) {
  if (s.destroyed_) return;
  const std::uint8_t live = liveFor(s);
  if (s.hooks_ & Script::kFrameHook) frameHooks_.live[s.framePos_] = live;
  if (s.hooks_ & Script::kPhysicsStepHook) physicsHooks_.live[s.physicsPos_] = live;
}

// Table of whether a type matches a query: -1 means not asked yet, 0 no, otherwise yes. The
// reference lasts only until the next call, which may resize the table.
std::int8_t& World::typeAnswer(std::uint32_t query, std::uint32_t type) const {
  if (query >= typeAnswers_.size()) typeAnswers_.resize(query + 1);
  auto& row = typeAnswers_[query];
  if (type >= row.size()) row.resize(type + 1, -1);
  return row[type];
}

const std::vector<std::uint32_t>& World::typesFor(std::uint32_t query, TypeTest test) const {
  // Growing this vector moves its rows, so a list returned earlier may not be held across a call
  // with a new query.
  if (query >= queryTypes_.size()) queryTypes_.resize(query + 1);
  QueryTypes& q = queryTypes_[query];
  while (q.seen < typesPresent_.size()) q.pending.push_back(typesPresent_[q.seen++]);
  // A class is sorted out by asking one of its live components; a class
  // whose components are all gone waits, as it has nothing to report.
  for (std::size_t i = 0; i < q.pending.size();) {
    const std::uint32_t type = q.pending[i];
    const Component* sample = nullptr;
    for (const Component* c : byType_[type])
      if (c) {
        sample = c;
        break;
      }
    if (!sample) {
      ++i;
      continue;
    }
    std::int8_t& answer = typeAnswer(query, type);
    if (answer < 0) answer = test(*sample);
    if (answer) q.types.push_back(type);
    // The next entry slides into place i, so i is not raised here.
    q.pending.erase(q.pending.begin() + std::ptrdiff_t(i));
  }
  return q.types;
}

GameObject* World::findPath(std::string_view path) const {
  // For "A/B/C", the root must be named A, then findChild looks up B and C in turn. If several
  // roots share the name, one without the rest of the path passes the search on to the next.
  auto firstSep = path.find('/');
  std::string_view head = path.substr(0, firstSep);
  for (int pass = 0; pass < 2; ++pass) {
    for (GameObject* r : rootsInOrder_) {
      // The first pass takes roots that belong to the scene, the second those kept across loads,
      // so the scene's own object wins when names clash.
      if (r->destroyed_ || r->keepAcrossLoads_ != (pass == 1) || r->name_ != head) continue;
      GameObject* o = r;
      std::string_view rest = firstSep == std::string_view::npos ? "" : path.substr(firstSep + 1);
      while (o && !rest.empty()) {
        auto sep = rest.find('/');
        o = o->findChild(rest.substr(0, sep));
        rest = sep == std::string_view::npos ? "" : rest.substr(sep + 1);
      }
      if (o) return o;
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::roots() const { return rootsInOrder_; }

Script* World::findOperation(std::string_view operation) const {
  std::string_view cls, op = operation;
  // "Door.open" asks only scripts of class Door, while plain "open" takes the first script on an
  // active object, in registration order, that has the operation.
  if (auto dot = operation.find('.'); dot != std::string_view::npos) {
    cls = operation.substr(0, dot);
    op = operation.substr(dot + 1);
  }
  for (Script* s : scripts_) {
    if (!s || s->destroyed_ || !s->object_->activeInHierarchy_) continue;
    if (!cls.empty() && s->className() != cls) continue;
    if (s->operations().find(op)) return s;
  }
  return nullptr;
}

Script* World::findFirstScript(std::string_view className) const {
  Component* first = nullptr;
  for (std::uint32_t type : typesPresent_) {
    if (type >= scriptClassNames_.size() || scriptClassNames_[type] != className) continue;
    for (Component* c : byType_[type]) {
      // Each type's list is in registration order, so once an entry comes later than the best one
      // so far, the rest of that list does too.
      if (first && c && c->listPos_ > first->listPos_) break;
      if (c && c->object_->activeInHierarchy_) {
        first = c;
        break;
      }
    }
  }
  return static_cast<Script*>(first);
}

bool World::press(std::string_view operation, std::string_view arg) {
  Script* s = findOperation(operation);
  if (!s) return false;
  auto dot = operation.find('.');
  // The script knows its operations without the class prefix, so only the part after the dot is
  // passed on.
  return s->call(dot == std::string_view::npos ? operation : operation.substr(dot + 1), arg);
}

// --- Frame loop ---------------------------------------------------------------

void World::addSystem(System* system) {
  // A service made during a frame step joins once the current phase is over:
  // the phases walk the list and must not see it change under them.
  joiningSystems_.push_back(system);
  if (!inFrame_) joinSystems();
}

void World::joinSystems() {
  if (joiningSystems_.empty()) return;
  systems_.insert(systems_.end(), joiningSystems_.begin(), joiningSystems_.end());
  joiningSystems_.clear();
  // Stable, so systems of equal order keep the order they joined in.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](System* a, System* b) { return a->order() < b->order(); });
}

void World::removeSystem(System* system) {
  joiningSystems_.erase(std::remove(joiningSystems_.begin(), joiningSystems_.end(), system),
                        joiningSystems_.end());
  if (inFrame_) {
    // Erasing during a frame would shift the list under the phase walking it; the phases skip
    // nulls and frame() drops them at its end.
    std::replace(systems_.begin(), systems_.end(), system, static_cast<System*>(nullptr));
  } else {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
  }
}

void World::frame(double realSeconds) {
  if (realSeconds < 0.0) realSeconds = 0.0;
  inFrame_ = true;
  // 1. Clocks.
  clock_.realDelta = realSeconds;
  // With a time scale of 0 no game time passes: physics and game-time waits stand still, while
  // frame hooks, real-time waits and next-frame waits go on.
  clock_.delta = realSeconds * clock_.timeScale;
  clock_.time += clock_.delta;
  clock_.realTime += realSeconds;
  // The first frame is taken whole, later ones move the value a fifth of the way: from 0.016 with
  // a delta of 0.026 it becomes 0.018.
  clock_.smoothedDelta = clock_.frameCount == 0
                             ? clock_.delta
                             : clock_.smoothedDelta + (clock_.delta - clock_.smoothedDelta) * 0.2;
  ++clock_.frameCount;
  // 2. Physics steps for the game time accumulated.
  runPhysicsSteps();
  joinSystems();
  // 3. Input.
  for (System* s : systems_)
    if (s) s->sampleInput();
  joinSystems();
  // 4. Pending starts.
  runPendingStarts();
  // 5. Frame hooks.
  runFrameHooks();
  // 6. Delayed calls and routines that are due.
  runDue();
  joinSystems();
  // 7. Late platform work.
  for (System* s : systems_)
    if (s) s->lateFrame();
  joinSystems();
  // 8. Render (windowed systems only do anything here).
  for (System* s : systems_)
    if (s) s->render();
  joinSystems();
  // 9. End of frame.
  endOfFrame();
  inFrame_ = false;
  std::erase(systems_, nullptr);
  joinSystems();
}

void World::runPhysicsSteps() {
  // The remainder carries over: a frame of 0.05 s runs two steps and leaves 0.01 s for the next.
  physicsAccumulator_ += clock_.delta;
  int steps = 0;
  while (physicsAccumulator_ + kTimeEpsilon >= Clock::kFixedStep) {
    if (steps == kMaxPhysicsStepsPerFrame) {
      physicsAccumulator_ = 0.0;  // a long stall must not spiral
      break;
    }
    physicsAccumulator_ -= Clock::kFixedStep;
    clock_.fixedTime += Clock::kFixedStep;
    clock_.inPhysicsStep = true;
    // The count is fixed before the loop, and the lists only grow or get nulls during it, so the
    // index stays valid when a hook adds or destroys scripts.
    for (std::size_t i = 0, n = physicsHooks_.scripts.size(); i < n; ++i)
      if (physicsHooks_.live[i]) physicsHooks_.scripts[i]->onPhysicsStep();
    joinSystems();
    for (System* sys : systems_)
      if (sys) sys->physicsStep(Clock::kFixedStep);
    clock_.inPhysicsStep = false;
    ++steps;
  }
}

void World::runPendingStarts() {
  std::vector<Ref<Script>> starts;
  // Scripts queued by an onStart go into the fresh list and start next frame.
  starts.swap(pendingStarts_);
  for (auto& ref : starts) {
    Script* s = ref.get();
    if (!s) continue;
    // Cleared before the checks, so a script that is disabled or inactive now can be queued again
    // when it comes back.
    s->startQueued_ = false;
    if (s->started_ || !s->enabled_ || !s->object_->activeInHierarchy_) continue;
    s->started_ = true;
    // Refreshed before onStart, so the script's first onFrame follows in this same frame.
    refreshHooks(*s);
    s->onStart();
  }
}

void World::runFrameHooks() {
  inFrameHooks_ = true;
  for (std::size_t i = 0, n = frameHooks_.scripts.size(); i < n; ++i)
    if (frameHooks_.live[i]) frameHooks_.scripts[i]->onFrame();
  inFrameHooks_ = false;
}

void World::invoke(Script& owner, std::string operation, double delay) {
  Delayed d{Ref<Script>(&owner), true, std::move(operation), {}};
  // The key is due time, then sequence number, so calls due at the same moment run in the order
  // they were made. A negative delay counts as zero.
  delayed_.emplace(std::make_pair(clock_.time + std::max(0.0, delay), seq_++), std::move(d));
}

void World::invoke(Script* owner, std::function<void()> fn, double delay) {
  // A call with an owner is dropped once the owner is gone; one without an owner runs regardless.
  Delayed d{owner ? Ref<Script>(owner) : Ref<Script>(), owner != nullptr, {}, std::move(fn)};
  delayed_.emplace(std::make_pair(clock_.time + std::max(0.0, delay), seq_++), std::move(d));
}

void World::cancelInvoke(Script& owner, std::string_view operation) {
  Ref<Script> ref(&owner);
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->second.owned && it->second.owner == ref && it->second.operation == operation)
      it = delayed_.erase(it);
    else
      ++it;
  }
}

bool World::isInvoking(const Script& owner, std::string_view operation) const {
  for (const auto& [key, d] : delayed_)
    if (d.owned && d.owner.get() == &owner && d.operation == operation) return true;
  return false;
}

void World::armRoutine(RunningRoutine& r) {
  // The wait was left in the promise by the last co_await and counts from now: waitSeconds(1.5) at
  // time 10 wakes at 11.5. A routine that set no wait is treated like nextFrame().
  const RoutineWait& w = r.routine.wait();
  switch (w.kind) {
    case WaitKind::GameTime: r.wakeAt = clock_.time + w.seconds; break;
    case WaitKind::RealTime: r.wakeAt = clock_.realTime + w.seconds; break;
    case WaitKind::NextFrame: r.wakeFrame = clock_.frameCount + 1; break;
    case WaitKind::None: r.wakeFrame = clock_.frameCount + 1; break;
  }
}

void World::startRoutine(Script& owner, Routine routine) {
  auto r = std::make_unique<RunningRoutine>();
  r->owner = Ref<Script>(&owner);
  r->routine = std::move(routine);
  RunningRoutine* raw = r.get();
  routines_.push_back(std::move(r));
  // Coroutines start suspended, so this runs the body up to its first wait at once, within the
  // caller. raw stays valid if the body starts more routines, because the list holds pointers.
  raw->routine.resume();
  // The routine may have stopped itself (its owner deactivated meanwhile).
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [raw](auto& p) { return p.get() == raw; });
  if (it == routines_.end()) return;
  if (raw->routine.done())
    routines_.erase(it);
  else
    armRoutine(*raw);
}

// An empty owner is the dead mark: runDue neither resumes such a routine nor keeps it after the
// pass.
void World::stopRoutines(const Script& owner) {
  // A routine that is running right now cannot be destroyed from inside;
  // it is marked dead and cleared once it suspends.
  for (auto& r : routines_)
    if (r && r->owner.get() == &owner) r->owner = Ref<Script>();
}

void World::runDue() {
  // Delayed calls that were due before this pass started.
  const std::uint64_t startSeq = seq_;
  // Due calls are moved out before the first one runs, since a call may add or cancel entries. One
  // queued with zero delay from here therefore waits for the next frame.
  std::vector<Delayed> due;
  for (auto it = delayed_.begin();
       it != delayed_.end() && it->first.first <= clock_.time + kTimeEpsilon;) {
    if (it->first.second < startSeq) {
      due.push_back(std::move(it->second));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    if (d.owned) {
      Script* s = d.owner.get();
      if (!s) continue;
      if (!d.operation.empty())
        s->call(d.operation);
      else
        d.fn();
    } else {
      d.fn();
    }
  }
  // Routines.
  const std::size_t n = routines_.size();
  // Routines started during this pass lie beyond n and are not looked at until the next frame.
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    RunningRoutine* r = routines_[i].get();
    if (!r || !r->owner.get()) continue;
    const RoutineWait& w = r->routine.wait();
    bool ready = false;
    switch (w.kind) {
      case WaitKind::GameTime: ready = clock_.time + kTimeEpsilon >= r->wakeAt; break;
      case WaitKind::RealTime: ready = clock_.realTime + kTimeEpsilon >= r->wakeAt; break;
      case WaitKind::NextFrame:
      case WaitKind::None: ready = clock_.frameCount >= r->wakeFrame; break;
    }
    if (!ready) continue;
    r->routine.resume();
    // Each resume may end at a different kind of wait, so the wake time is worked out afresh.
    if (!r->routine.done()) armRoutine(*r);
  }
  // Erasing waits until the loop is over, which keeps its index right and destroys a coroutine
  // only while it is suspended.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](auto& r) { return !r->owner.get() || r->routine.done(); }),
                  routines_.end());
}

void World::endOfFrame() {
  // Repeats because an onDestroy hook may queue further objects.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjRef> batch;
    batch.swap(pendingDestroy_);
    for (auto& ref : batch) destroyNow(ref);
  }
  graveyard_.clear();
  componentGraveyard_.clear();
  if (!pendingLoad_.empty()) {
    std::string name;
    // Emptied before the load, so a loadScene call from the new scene's hooks is kept for the end
    // of the next frame.
    name.swap(pendingLoad_);
    loadSceneNow(name);
  }
  if (listsDirty_) compactLists();
}

// Closes the null gaps and rewrites the stored positions, keeping the order: [A, null, C] becomes
// [A, C] and C's position goes from 2 to 1. It must not run while a loop is walking these lists.
void World::compactLists() {
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->listPos_ = i;
  std::erase(scripts_, nullptr);
  for (std::size_t i = 0; i < scripts_.size(); ++i) scripts_[i]->scriptPos_ = i;
  for (auto& list : byType_) {
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->typePos_ = i;
  }
  auto compactHooks = [](HookList& hooks, std::size_t Script::*pos) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hooks.scripts.size(); ++i) {
      Script* s = hooks.scripts[i];
      if (!s) continue;
      // The script and its live flag must move together, as the hook loops read both by the same
      // index.
      hooks.scripts[kept] = s;
      hooks.live[kept] = hooks.live[i];
      s->*pos = kept++;
    }
    hooks.scripts.resize(kept);
    hooks.live.resize(kept);
  };
  compactHooks(frameHooks_, &Script::framePos_);
  compactHooks(physicsHooks_, &Script::physicsPos_);
  listsDirty_ = false;
}

// --- Scenes --------------------------------------------------------------------

bool World::loadScene(std::string_view name) {
  if (!SceneRegistry::has(name)) {
    engine_.log().error("scene '" + std::string(name) +
                        "' is not registered; known scenes: " + SceneRegistry::knownNames());
    return false;
  }
  loadRequests_.emplace_back(name);
  // Only noted here; endOfFrame does the load, when no script hook is running. With several
  // requests in one frame the last wins.
  pendingLoad_ = std::string(name);
  return true;
}

// Systems hear of it while the objects still exist. Queued calls are not cleared: those whose
// owner dies are dropped by runDue, and ownerless ones carry over into the next scene.
void World::unloadScene() {
  for (System* s : systems_)
    if (s) s->sceneUnloading();
  for (GameObject* r : roots())
    if (!r->destroyed_ && !r->keepAcrossLoads_) destroyTree(*r);
  pendingDestroy_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
}

bool World::loadSceneNow(std::string_view name) {
  const SceneBuilder* builder = SceneRegistry::find(name);
  // Checked before anything is unloaded, so an unknown name leaves the current scene standing.
  if (!builder) {
    engine_.log().error("scene '" + std::string(name) +
                        "' is not registered; known scenes: " + SceneRegistry::knownNames());
    return false;
  }
  unloadScene();
  compactLists();
  activeScene_ = std::string(name);
  // No create or enable hook runs until the whole scene is built, so hooks can find any object of
  // it. Systems get sceneLoaded after those hooks, but before the new scripts' onStart, which
  // waits for the next start pass.
  beginBatch();
  (*builder)(*this);
  endBatch();
  for (System* s : systems_)
    if (s) s->sceneLoaded();
  engine_.log().info("scene '" + activeScene_ + "' loaded");
  return true;
}

}  // namespace sniper
