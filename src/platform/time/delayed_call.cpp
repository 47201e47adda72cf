#include "platform/time/delayed_call.hpp"

#include <algorithm>

namespace engine {

namespace {
// Min-heap on (due, order).
bool later(const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}
}  // namespace

void DelayedCallQueue::push(const DelayedCall& call) {
    heap_.push_back(call);
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCallQueue::fire_due(double now) {
    const std::uint64_t pass_end = next_order_;
    while (!heap_.empty() && heap_.front().due <= now && heap_.front().order < pass_end) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        DelayedCall call = heap_.back();
        heap_.pop_back();
        if (call.owner != nullptr) call.thunk(call.owner, call.method);
    }
}

void DelayedCallQueue::drop_owner(const Component* owner) {
    for (auto& call : heap_) {
        if (call.owner == owner) call.owner = nullptr;
    }
}

}  // namespace engine
