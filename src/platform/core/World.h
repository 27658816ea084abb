// The world: every live object of the running game, the frame loop and its
// clocks, delayed calls and timed routines, and scene loading.
// Owned by the Engine. One world lives for the whole run; a scene is the set
// of objects one scene builder made, and loading another scene destroys them
// all except those kept across loads. Structural changes made while the loop
// iterates are deferred: destruction and scene loads happen at the end of
// the frame, objects made during a frame start on the next one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/System.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace sniper {

class Engine;

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  double timeScale() const { return clock_.timeScale; }
  void setTimeScale(double scale) { clock_.timeScale = scale < 0.0 ? 0.0 : scale; }

  // --- Objects ----------------------------------------------------------
  // A new object, active, under `parent` (or at the top). Inside a build
  // batch (scene build, template copy) its hooks wait for the batch's end.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // Runs a template's recipe and places the root at the given placement.
  GameObject& instantiate(const Template& recipe, const Vec3& position,
                          const Quat& rotation, GameObject* parent = nullptr);
  // Destroys at the end of this frame (or after `delaySeconds` of game time).
  void destroy(ObjRef object, double delaySeconds = 0.0);
  // Destroys now: hooks run and handles go empty at once; the memory is
  // released at the end of the frame, so a script may destroy its own object.
  void destroyNow(ObjRef object);
  void destroy(Component* component);

  GameObject* resolve(std::uint32_t index, std::uint32_t gen) const;
  Component* resolveComponent(std::uint32_t index, std::uint32_t gen) const;

  // First / all components of type T on active objects, in creation order.
  // Components are kept by class, so a query walks only the classes that
  // are a T (worked out once per class), never every component.
  template <class T>
  T* findFirst() const;
  template <class T>
  std::vector<T*> findAll() const;
  // Whether component `c` is a T; remembered per class after the first ask.
  template <class T>
  bool isA(const Component& c) const;
  // The first script of the named class (its className()) on an active
  // object, in creation order; walks only the lists of classes so named.
  Script* findFirstScript(std::string_view className) const;
  // Object by path from the top ("Canvas/Pause/Resume"), active or not,
  // searching the active scene first, then the objects kept across loads.
  GameObject* findPath(std::string_view path) const;
  // Top-level objects in creation order.
  std::vector<GameObject*> roots() const;
  // The first script on an active object that has the named operation;
  // "Class.Operation" picks the class where two scripts share a name.
  Script* findOperation(std::string_view operation) const;
  // Runs a named operation found as above; false when none has it.
  bool press(std::string_view operation, std::string_view arg = {});
  // Every script on an active object, in creation order.
  const std::vector<Script*>& scripts() const { return scripts_; }
  std::size_t objectCount() const { return liveObjects_; }

  // --- Frame loop ---------------------------------------------------------
  // One frame of `realSeconds` real time, in the platform's frame order.
  void frame(double realSeconds);
  void addSystem(System* system);
  void removeSystem(System* system);

  // --- Delayed calls and routines ----------------------------------------
  void invoke(Script& owner, std::string operation, double delay);
  void invoke(Script* owner, std::function<void()> fn, double delay);
  void cancelInvoke(Script& owner, std::string_view operation);
  bool isInvoking(const Script& owner, std::string_view operation) const;
  void startRoutine(Script& owner, Routine routine);
  void stopRoutines(const Script& owner);
  std::size_t routineCount() const { return routines_.size(); }

  // --- Scenes ---------------------------------------------------------------
  // Asks for a scene at the end of the frame. Unknown names are an error in
  // the log and change nothing; returns false for them.
  bool loadScene(std::string_view name);
  void reloadScene() { loadScene(activeScene_); }
  // Builds a scene at once (start-up, tests). Returns false if unknown.
  bool loadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Every scene load requested so far, in order (tests count them).
  const std::vector<std::string>& loadRequests() const { return loadRequests_; }
  bool loadPending() const { return !pendingLoad_.empty(); }

  // Build batches: hooks of objects made inside wait for the outermost end.
  void beginBatch() { ++batchDepth_; }
  void endBatch();

  // Brings a script's entries in the frame and physics-step lists up to date
  // after its enabled, started or active state changed; not for scripts.
  void refreshHooks(Script& s);

 private:
  friend class GameObject;
  friend class Component;
  friend class Script;
  template <class T>
  friend struct Ref;

  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t gen = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    std::uint32_t gen = 1;
  };
  struct Delayed {
    Ref<Script> owner;
    bool owned = false;  // false: world-owned (delayed destruction)
    std::string operation;
    std::function<void()> fn;
  };
  struct RunningRoutine {
    Ref<Script> owner;
    Routine routine;
    double wakeAt = 0.0;  // game or real seconds, per the wait kind
    std::uint64_t wakeFrame = 0;
  };

  // Scripts whose class overrides one hook, in creation order, each with a
  // flag that is true while the hook may run (started, enabled, active).
  // Destroyed scripts leave a null until the end of the frame.
  struct HookList {
    std::vector<Script*> scripts;
    std::vector<std::uint8_t> live;
  };
  // The classes that answer one query type, and those not yet sorted out.
  struct QueryTypes {
    std::vector<std::uint32_t> types;
    std::vector<std::uint32_t> pending;
    std::size_t seen = 0;
  };
  using TypeTest = bool (*)(const Component&);
  const std::vector<std::uint32_t>& typesFor(std::uint32_t query, TypeTest test) const;
  std::int8_t& typeAnswer(std::uint32_t query, std::uint32_t type) const;
  void unlist(Component& c);
  static bool liveFor(const Script& s);
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }

  void registerComponent(Component& c);
  void objectActivated(GameObject& o);
  void objectDeactivated(GameObject& o);
  void refreshActive(GameObject& o, bool parentActive);
  void runCreateAndEnable(Component& c);
  void queueStart(Script& s);
  void destroyTree(GameObject& o);
  void runPendingStarts();
  void runFrameHooks();
  void runPhysicsSteps();
  void runDue();
  void endOfFrame();
  void unloadScene();
  void compactLists();
  void armRoutine(RunningRoutine& r);
  void joinSystems();

  Engine& engine_;
  Clock clock_;
  double physicsAccumulator_ = 0.0;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<ComponentSlot> componentSlots_;
  std::vector<std::uint32_t> freeComponentSlots_;
  std::vector<GameObject*> rootsInOrder_;
  std::vector<Component*> components_;  // creation order; null when gone
  std::vector<Script*> scripts_;        // creation order; null when gone
  std::vector<std::vector<Component*>> byType_;  // per class id, creation order; null when gone
  std::vector<std::uint32_t> typesPresent_;      // class ids with components, first seen first
  std::vector<std::string_view> scriptClassNames_;  // per class id; empty for plain components
  mutable std::vector<QueryTypes> queryTypes_;   // per query class id
  mutable std::vector<std::vector<std::int8_t>> typeAnswers_;  // [query][class]: -1 unknown
  HookList frameHooks_, physicsHooks_;
  std::vector<Ref<Script>> pendingStarts_;
  std::vector<GameObject*> batchObjects_;
  std::vector<ObjRef> pendingDestroy_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::multimap<std::pair<double, std::uint64_t>, Delayed> delayed_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<System*> systems_;
  std::vector<System*> joiningSystems_;  // added while a frame runs
  bool inFrame_ = false;
  std::uint64_t seq_ = 0;
  std::size_t liveObjects_ = 0;
  int batchDepth_ = 0;
  bool listsDirty_ = false;
  bool inFrameHooks_ = false;

  std::string activeScene_;
  std::string pendingLoad_;
  std::vector<std::string> loadRequests_;
};

// Hooks of everything made while a BuildBatch lives wait for its end, so a
// builder can fill a script's fields before the script is created.
struct BuildBatch {
  explicit BuildBatch(World& w) : world(w) { world.beginBatch(); }
  ~BuildBatch() { world.endBatch(); }
  BuildBatch(const BuildBatch&) = delete;
  BuildBatch& operator=(const BuildBatch&) = delete;
  World& world;
};

// --- Template definitions -------------------------------------------------

inline ObjRef::ObjRef(const GameObject* o) {
  if (o) *this = o->ref();
}

inline GameObject* ObjRef::get() const {
  return world ? world->resolve(index, gen) : nullptr;
}

template <class T>
Ref<T>::Ref(T* component) {
  if (component) {
    world = &component->world();
    index = component->slotIndex();
    gen = component->slotGen();
  }
}

template <class T>
T* Ref<T>::get() const {
  if (!world) return nullptr;
  return static_cast<T*>(world->resolveComponent(index, gen));
}

template <class T, class... Args>
T& GameObject::add(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  c->typeId_ = detail::componentTypeId<T>();
  if constexpr (std::is_base_of_v<Script, T>) static_cast<Script&>(*c).hooks_ = Script::hooksOf<T>();
  return static_cast<T&>(attach(std::move(c)));
}

template <class T>
T* GameObject::get() const {
  for (const auto& c : components_)
    if (!c->destroyed_ && world_->isA<T>(*c)) return World::as<T>(c.get());
  return nullptr;
}

template <class T>
T* GameObject::getInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = get<T>()) return t;
  for (auto* ch : children_)
    if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (const auto& c : components_)
    if (!c->destroyed_ && world_->isA<T>(*c)) out.push_back(World::as<T>(c.get()));
  for (auto* ch : children_) {
    auto sub = ch->getAllInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::getInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->get<T>()) return t;
  return nullptr;
}

template <class T>
bool World::isA(const Component& c) const {
  std::int8_t& answer = typeAnswer(detail::componentTypeId<T>(), c.typeId_);
  if (answer < 0) answer = dynamic_cast<const T*>(&c) != nullptr;
  return answer != 0;
}

template <class T>
T* World::findFirst() const {
  const auto& types = typesFor(detail::componentTypeId<T>(),
                               [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  Component* first = nullptr;
  for (std::uint32_t type : types)
    for (Component* c : byType_[type]) {
      if (first && c && c->listPos_ > first->listPos_) break;
      if (c && !c->destroyed_ && c->object_->activeInHierarchy()) {
        first = c;
        break;
      }
    }
  return first ? as<T>(first) : nullptr;
}

template <class T>
std::vector<T*> World::findAll() const {
  const auto& types = typesFor(detail::componentTypeId<T>(),
                               [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  std::vector<T*> out;
  if (types.size() == 1) {
    for (Component* c : byType_[types[0]])
      if (c && !c->destroyed_ && c->object_->activeInHierarchy()) out.push_back(as<T>(c));
    return out;
  }
  std::vector<Component*> found;
  for (std::uint32_t type : types)
    for (Component* c : byType_[type])
      if (c && !c->destroyed_ && c->object_->activeInHierarchy()) found.push_back(c);
  std::sort(found.begin(), found.end(),
            [](const Component* a, const Component* b) { return a->listPos_ < b->listPos_; });
  out.reserve(found.size());
  for (Component* c : found) out.push_back(as<T>(c));
  return out;
}

}  // namespace sniper
