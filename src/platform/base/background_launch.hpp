#pragma once
#include <future>

namespace engine {

// How work that may run beside the frames is started: on a thread of its own on the desktop.
// The web build has no threads, so there it runs when its result is first asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch background_launch = std::launch::deferred;
#else
inline constexpr std::launch background_launch = std::launch::async;
#endif

}  // namespace engine
