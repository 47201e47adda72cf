#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A component's own member function, called once after a delay on the game clock. Only the
// destruction of the component drops it; hiding its object does not.
struct DelayedCall {
    double due = 0.0;
    std::uint64_t order = 0;  // keeps calls that fall due together in the order they were made
    Component* owner = nullptr;
    void (*thunk)(Component*, const unsigned char*) = nullptr;
    alignas(void*) unsigned char method[16] = {};

    template <class T>
    static DelayedCall make(T* owner, void (T::*fn)(), double due, std::uint64_t order) {
        static_assert(sizeof(fn) <= sizeof(DelayedCall::method), "member pointer too large");
        DelayedCall call;
        call.due = due;
        call.order = order;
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

// Calls ordered by due time on a binary heap; firing is O(log n), dropping an owner's calls
// scans once and only when that owner has calls pending.
class DelayedCallQueue {
public:
    DelayedCallQueue() { heap_.reserve(256); }

    template <class T>
    void schedule(T* owner, void (T::*fn)(), double due) {
        push(DelayedCall::make(owner, fn, due, next_order_++));
    }
    // Runs every call due at `now` that was made before this pass began.
    void fire_due(double now);
    void drop_owner(const Component* owner);
    std::size_t size() const { return heap_.size(); }
    void clear() { heap_.clear(); }

private:
    void push(const DelayedCall& call);
    std::vector<DelayedCall> heap_;
    std::uint64_t next_order_ = 0;
};

}  // namespace engine
