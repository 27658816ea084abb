// The one place the coroutine header is included. Emscripten's libc++ only
// ships <experimental/coroutine>; everything else in the game includes this.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace sniper::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace sniper::coro
#else
#include <experimental/coroutine>
namespace sniper::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sniper::coro
#endif
