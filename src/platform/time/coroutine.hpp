#pragma once
// The coroutine library types. Emscripten 3.1.6's libc++ still keeps them under
// std::experimental, which its clang looks in; everywhere else they are in std.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
