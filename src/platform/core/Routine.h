// Timed routines as C++20 coroutines.
// A routine is owned by the script that started it and is destroyed with the
// script's object (or when that object is deactivated). Inside, `co_await`
// one of: waitSeconds(s) (game time), waitRealSeconds(s) (real time, ignores
// the time scale), nextFrame(). The World resumes due routines once per frame
// after the frame hooks.
#pragma once

#include <utility>

#include "platform/core/Coroutine.h"

namespace sniper {

enum class WaitKind { None, GameTime, RealTime, NextFrame };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !h_ || h_.done(); }
  void resume() {
    if (h_ && !h_.done()) h_.resume();
  }
  const RoutineWait& wait() const { return h_.promise().wait; }
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

 private:
  Handle h_;
};

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double s) { return {{WaitKind::GameTime, s}}; }
inline WaitAwaiter waitRealSeconds(double s) { return {{WaitKind::RealTime, s}}; }
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0.0}}; }

}  // namespace sniper
