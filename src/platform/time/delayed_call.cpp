/*
 * Holds delayed calls as small sortable keys that refer to a slot pool. push() fills a slot and
 * queues its key; fire_due() merges new keys into the sorted list, then runs due calls from head_
 * on and returns their slots to free_.
 */
#include "platform/time/delayed_call.hpp"

#include <algorithm>

namespace engine {

DelayedCallQueue::DelayedCallQueue() {
    incoming_.reserve(256);
    waiting_.reserve(256);
    merged_.reserve(256);
    slots_.reserve(256);
}

void DelayedCallQueue::push(const DelayedCall& call, double due) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        slots_[slot] = call;
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(call);
    }
    // Order 3 in slot 5 gives 3 * 16777216 + 5 = 50331653, so of two calls due together the one
    // made earlier sorts first.
    incoming_.push_back({due, (next_order_++ << slot_bits) | slot});
}

void DelayedCallQueue::merge_incoming() {
    std::sort(incoming_.begin(), incoming_.end());
    merged_.clear();
    merged_.reserve(waiting_.size() - head_ + incoming_.size());
    std::merge(waiting_.begin() + static_cast<std::ptrdiff_t>(head_), waiting_.end(),
               incoming_.begin(), incoming_.end(), std::back_inserter(merged_));
    waiting_.swap(merged_);
    head_ = 0;
    incoming_.clear();
}

void DelayedCallQueue::fire_due(double now) {
    if (!incoming_.empty()) merge_incoming();
    // Calls made by the calls below go to incoming_ and so wait for the next pass.
    while (head_ < waiting_.size() && waiting_[head_].due <= now) {
        const auto slot = static_cast<std::uint32_t>(waiting_[head_].order_slot & slot_mask);
        ++head_;
        // Copied before the call runs, since the call may push another that reuses the slot or
        // reallocates slots_.
        const DelayedCall call = slots_[slot];
        free_.push_back(slot);
        if (call.owner != nullptr) call.thunk(call.owner, call.method);
    }
    if (head_ == waiting_.size()) {
        waiting_.clear();
        head_ = 0;
    }
}

void DelayedCallQueue::drop_owner(const Component* owner) {
    // The keys stay queued and size() still counts them; fire_due() skips the null owner and frees
    // the slot when due.
    for (DelayedCall& call : slots_) {
        if (call.owner == owner) call.owner = nullptr;
    }
}

void DelayedCallQueue::clear() {
    incoming_.clear();
    waiting_.clear();
    head_ = 0;
    slots_.clear();
    free_.clear();
}

}  // namespace engine
