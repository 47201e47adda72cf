/*
 * Turns a co_await into a wake condition kept in the coroutine's promise: a deadline on the game
 * or real clock, or the number of the next frame.
 */
#include "platform/time/timed_sequence.hpp"

#include "platform/time/game_time.hpp"

namespace engine {

void SequenceAwaiter::await_suspend(TimedSequence::Handle h) const noexcept {
    // The promise's clock must be set by now, as each case reads it.
    auto& p = h.promise();
    p.wait = kind;
    switch (kind) {
        case SequenceWait::game_time:
            p.wake_at = p.clock->time() + seconds;
            break;
        case SequenceWait::real_time:
            p.wake_at = p.clock->real_time() + seconds;
            break;
        case SequenceWait::next_frame:
        case SequenceWait::none:
            p.wake_frame = p.clock->frame_count() + 1;
            break;
    }
}

}  // namespace engine
