#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A component's own member function, called once after a delay on the game clock. Only the
// destruction of the component drops it; hiding its object does not. When it falls due is
// the queue's business.
struct DelayedCall {
    Component* owner = nullptr;
    void (*thunk)(Component*, const unsigned char*) = nullptr;
    alignas(void*) unsigned char method[16] = {};

    template <class T>
    static DelayedCall make(T* owner, void (T::*fn)()) {
        static_assert(sizeof(fn) <= sizeof(DelayedCall::method), "member pointer too large");
        DelayedCall call;
        call.owner = owner;
        std::memcpy(call.method, &fn, sizeof(fn));
        call.thunk = [](Component* c, const unsigned char* stored) {
            void (T::*m)();
            std::memcpy(&m, stored, sizeof(m));
            (static_cast<T*>(c)->*m)();
        };
        return call;
    }
};

// Calls waiting on the game clock. New calls collect unsorted; once a frame they are sorted
// and merged into the list of waiting calls, which then fires from its front. The calls
// themselves sit in a slot pool, so sorting moves 16-byte keys only.
class DelayedCallQueue {
public:
    DelayedCallQueue();

    template <class T>
    void schedule(T* owner, void (T::*fn)(), double due) {
        push(DelayedCall::make(owner, fn), due);
    }
    // Runs every call due at `now`; calls made while it runs wait for the next pass.
    void fire_due(double now);
    void drop_owner(const Component* owner);
    std::size_t size() const { return incoming_.size() + (waiting_.size() - head_); }
    void clear();

private:
    // The order of making sits in the high bits and the slot in the low ones, so one
    // comparison orders calls that fall due together.
    struct Key {
        double due;
        std::uint64_t order_slot;
        bool operator<(const Key& o) const {
            return due != o.due ? due < o.due : order_slot < o.order_slot;
        }
    };
    static constexpr int slot_bits = 24;
    static constexpr std::uint64_t slot_mask = (std::uint64_t{1} << slot_bits) - 1;

    void push(const DelayedCall& call, double due);
    void merge_incoming();

    std::vector<Key> incoming_;
    std::vector<Key> waiting_;  // sorted; [0, head_) already fired
    std::vector<Key> merged_;
    std::size_t head_ = 0;
    std::vector<DelayedCall> slots_;
    std::vector<std::uint32_t> free_;
    std::uint64_t next_order_ = 0;
};

}  // namespace engine
