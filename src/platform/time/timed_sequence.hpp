/*
 * Wraps a coroutine whose steps are separated by timed waits, as a move-only owner of its handle.
 * The promise holds the kind of wait and the time or frame that ends it, and a SequenceAwaiter is
 * given the handle that leads there. Whoever resumes the routine reads these through the handle.
 */
#pragma once
#include <exception>
#include <utility>

#include "platform/time/coroutine.hpp"

namespace engine {

class GameTime;

enum class SequenceWait { none, game_time, real_time, next_frame };

// A resumable routine owned by a component: `co_await wait_game_seconds(s)` and friends
// between its steps. The scene resumes it after the frame steps; it ends when its object
// is deactivated or its component destroyed.
class TimedSequence {
public:
    struct promise_type {
        const GameTime* clock = nullptr;
        SequenceWait wait = SequenceWait::none;
        double wake_at = 0.0;
        long wake_frame = 0;

        TimedSequence get_return_object() {
            return TimedSequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Calling the routine runs none of its body until the first resume, which leaves time to
        // set the promise's clock, null until then.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the finished frame alive for its owner; otherwise it would free itself and reset()
        // would destroy it twice.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle h) : handle_(h) {}
    TimedSequence(TimedSequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedSequence& operator=(TimedSequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence() { reset(); }

    // The caller must destroy the frame from here on; this object is left empty.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct SequenceAwaiter {
    SequenceWait kind;
    double seconds;
    // A wait of zero or less carries on without suspending, while next_frame suspends although its
    // seconds are 0.
    bool await_ready() const noexcept { return kind != SequenceWait::next_frame && seconds <= 0.0; }
    void await_suspend(TimedSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline SequenceAwaiter wait_game_seconds(double seconds) {
    return {SequenceWait::game_time, seconds};
}
inline SequenceAwaiter wait_real_seconds(double seconds) {
    return {SequenceWait::real_time, seconds};
}
inline SequenceAwaiter next_frame() {
    return {SequenceWait::next_frame, 0.0};
}

}  // namespace engine
