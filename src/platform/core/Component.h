// Components and scripts.
// A Component belongs to one GameObject and dies with it. A Script is a
// component with the full lifecycle (created, enabled, started, frame,
// physics step, trigger entered, disabled, destroyed), named operations, and
// delayed calls and timed routines that die with its object.
// Scripts derive from ScriptOf<Self> and list their operations in a static
// `describe(Operations<Self>&)`; the table is built once per class.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FloatChars.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace sniper {

class AssetNames;
class Engine;
class GameObject;
class Script;

namespace detail {
// A small number per component class, handed out on first use, so the world
// can keep components of one class together and remember which classes
// answer a query for a base class.
std::uint32_t nextComponentTypeId();
template <class T>
std::uint32_t componentTypeId() {
  static const std::uint32_t id = nextComponentTypeId();
  return id;
}
}  // namespace detail

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& object() const { return *object_; }
  World& world() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the scene.
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }

  // Hooks. Created runs once, the first time the object is active in the
  // scene, even when the component itself is disabled.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Adds the names of the meshes, sprites, icons and sound clips this
  // component shows or plays, now or later (checked at scene load).
  virtual void listAssets(AssetNames& /*out*/) const {}

  std::uint32_t slotIndex() const { return index_; }
  std::uint32_t slotGen() const { return gen_; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t gen_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool destroyed_ = false;
  // True between onEnable and onDisable, so the pair always balances.
  bool enabledHookRan_ = false;
  std::size_t listPos_ = 0;
  // The class this component was made as, and its place among that class's
  // components in the world.
  std::uint32_t typeId_ = 0;
  std::size_t typePos_ = 0;

 protected:
  bool isScript_ = false;
};

// One operation argument as text; operations that take a number parse it.
using OperationFn = std::function<void(Script&, std::string_view arg)>;

struct Operation {
  std::string name;
  OperationFn fn;
  bool takesArgument = false;
};

class OperationTable {
 public:
  void add(std::string name, OperationFn fn, bool takesArgument) {
    ops_.push_back(Operation{std::move(name), std::move(fn), takesArgument});
  }
  const Operation* find(std::string_view name) const {
    for (const auto& op : ops_)
      if (op.name == name) return &op;
    return nullptr;
  }
  const std::vector<Operation>& all() const { return ops_; }

 private:
  std::vector<Operation> ops_;
};

namespace detail {
// The number an operation's argument holds: no argument is 0; a text that
// is not wholly a number (spaces around it allowed) is nothing.
template <class N>
std::optional<N> parseNumber(std::string_view s) {
  N value{};
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return value;
  if (s.front() == '+') s.remove_prefix(1);
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<N>)
    r = floatFromChars(s.data(), s.data() + s.size(), value);
  else
    r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}
// Logs that operation `name` of `s` was given `arg`, which is no number, and
// so did not run.
void malformedArgument(Script& s, std::string_view name, std::string_view arg);
inline bool parseBool(std::string_view s) {
  return s == "1" || s == "true" || s == "True";
}
}  // namespace detail

// Binds member functions of T as named operations.
template <class T>
class Operations {
 public:
  explicit Operations(OperationTable& table) : table_(table) {}
  void operator()(std::string name, void (T::*f)()) {
    table_.add(std::move(name),
               [f](Script& s, std::string_view) { (static_cast<T&>(s).*f)(); }, false);
  }
  void operator()(std::string name, void (T::*f)(int)) { number<int>(std::move(name), f); }
  void operator()(std::string name, void (T::*f)(float)) { number<float>(std::move(name), f); }
  void operator()(std::string name, void (T::*f)(bool)) {
    table_.add(std::move(name), [f](Script& s, std::string_view a) {
      (static_cast<T&>(s).*f)(detail::parseBool(a));
    }, true);
  }
  void operator()(std::string name, void (T::*f)(const std::string&)) {
    table_.add(std::move(name), [f](Script& s, std::string_view a) {
      (static_cast<T&>(s).*f)(std::string(a));
    }, true);
  }

 private:
  template <class N>
  void number(std::string name, void (T::*f)(N)) {
    table_.add(name, [f, name](Script& s, std::string_view a) {
      if (auto n = detail::parseNumber<N>(a)) (static_cast<T&>(s).*f)(*n);
      else detail::malformedArgument(s, name, a);
    }, true);
  }

  OperationTable& table_;
};

class Script : public Component {
 public:
  Script() { isScript_ = true; }

  virtual std::string_view className() const = 0;
  virtual const OperationTable& operations() const = 0;
  // Runs the named operation; false when this script has none of that name.
  bool call(std::string_view operation, std::string_view arg = {});

  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onTriggerEntered(GameObject& /*other*/) {}

  bool started() const { return started_; }

  // The per-frame and per-physics-step hooks a script class overrides; the
  // world calls each hook only on the scripts in its own list.
  enum Hooks : std::uint8_t { kFrameHook = 1, kPhysicsStepHook = 2 };
  // A hook counts as overridden unless the class plainly inherits Script's
  // own (an override it hides from us counts too).
  template <class T>
  static constexpr std::uint8_t hooksOf() {
    std::uint8_t h = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onFrame), void (Script::*)()>; })
      h |= kFrameHook;
    if constexpr (!requires {
                    requires std::is_same_v<decltype(&T::onPhysicsStep), void (Script::*)()>;
                  })
      h |= kPhysicsStepHook;
    return h;
  }

  // Delayed call of one of this script's operations, in game time.
  void invoke(std::string operation, double delaySeconds);
  // Delayed call of any code, in game time; dies with this script's object.
  void invoke(std::function<void()> fn, double delaySeconds);
  void cancelInvoke(std::string_view operation);
  bool isInvoking(std::string_view operation) const;

  // Starts a timed routine: it runs at once until its first wait.
  void startRoutine(Routine routine);
  void stopAllRoutines();

 private:
  friend class World;
  friend class GameObject;
  bool started_ = false;
  bool startQueued_ = false;
  std::size_t scriptPos_ = 0;
  std::uint8_t hooks_ = kFrameHook | kPhysicsStepHook;
  // Places in the world's frame and physics-step lists (when listed).
  std::size_t framePos_ = 0;
  std::size_t physicsPos_ = 0;
};

template <class T>
class ScriptOf : public Script {
 public:
  std::string_view className() const override { return T::kClass; }
  const OperationTable& operations() const override {
    static const OperationTable table = [] {
      OperationTable t;
      if constexpr (requires(Operations<T>& ops) { T::describe(ops); }) {
        Operations<T> ops(t);
        T::describe(ops);
      }
      return t;
    }();
    return table;
  }
};

}  // namespace sniper
