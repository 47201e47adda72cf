#pragma once
#include "platform/scene/object_ref.hpp"

namespace engine {

// A class-wide "current instance" field: the component sets it when it is created (or
// enabled, where the game says so). It reads as empty once that component is destroyed, so
// it clears with its owner and with the scene that held it, and never dangles.
template <class T>
class InstanceSlot {
public:
    InstanceSlot& operator=(T* component) {
        ref_ = component;
        return *this;
    }
    InstanceSlot& operator=(std::nullptr_t) {
        ref_ = nullptr;
        return *this;
    }
    T* get() const { return ref_.get(); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ObjectRef<T> ref_;
};

}  // namespace engine
