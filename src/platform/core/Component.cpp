// Component enable switch and the script's operations, delayed calls and
// routines (all kept by the World so they die with the object).
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace sniper {

// Switches components on and off with their hooks kept in pairs, and hands a script's delayed
// calls and routines to the World along with the script that owns them. Type ids count up from 0
// in order of first use, so they can differ between runs and must not be saved.
std::uint32_t detail::nextComponentTypeId() {
  static std::uint32_t next = 0;
  return next++;
}

World& Component::world() const { return object_->world(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // Comes before the early return below, so the World learns of the change even while the object
  // is inactive.
  if (isScript_) world().refreshHooks(static_cast<Script&>(*this));
  if (!created_ || object_->inBatch_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    if (!enabledHookRan_) {
      // Set before the hook runs, so an onEnable() that disables its own component still gets the
      // matching onDisable().
      enabledHookRan_ = true;
      onEnable();
    }
    if (isScript_) world().queueStart(static_cast<Script&>(*this));
  } else if (enabledHookRan_) {
    enabledHookRan_ = false;
    onDisable();
  }
}

void detail::malformedArgument(Script& s, std::string_view name, std::string_view arg) {
  s.engine().log().error("operation '" + std::string(name) + "' of " + std::string(s.className()) + " on '" +
                         s.object().name() + "': '" + std::string(arg) + "' is not a number; not run");
}

// True means the operation was found, not that it did its work: a malformed number is logged, the
// member function is skipped, and the result is still true.
bool Script::call(std::string_view operation, std::string_view arg) {
  const Operation* op = operations().find(operation);
  if (!op) return false;
  op->fn(*this, arg);
  return true;
}

void Script::invoke(std::string operation, double delaySeconds) {
  world().invoke(*this, std::move(operation), delaySeconds);
}

void Script::invoke(std::function<void()> fn, double delaySeconds) {
  world().invoke(this, std::move(fn), delaySeconds);
}

void Script::cancelInvoke(std::string_view operation) {
  world().cancelInvoke(*this, operation);
}

bool Script::isInvoking(std::string_view operation) const {
  return world().isInvoking(*this, operation);
}

void Script::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }

void Script::stopAllRoutines() { world().stopRoutines(*this); }

}  // namespace sniper
