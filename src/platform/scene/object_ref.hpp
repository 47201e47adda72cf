#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// Shared between a scene object or component and every reference to it; the target marks
// it when it goes, so a reference never reads freed memory.
struct LifeToken {
    bool alive = true;
};

// A target that references can watch. The token is made on the first reference only, so
// the thousands of objects nothing refers to cost no allocation.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    const std::shared_ptr<LifeToken>& life_token() const {
        if (!token_) token_ = std::make_shared<LifeToken>();
        return token_;
    }

protected:
    ~Referable() { end_life(); }
    // From here on, every reference reads as empty.
    void end_life() {
        if (token_) token_->alive = false;
    }

private:
    mutable std::shared_ptr<LifeToken> token_;
};

// A checked reference to a SceneObject or a Component: it reads as empty once its target is
// destroyed, for anything that may outlive the target (class-wide fields, contacts, state
// kept across frames). It converts to a plain pointer for the call at hand.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* target) { reset(target); }
    ObjectRef& operator=(T* target) {
        reset(target);
        return *this;
    }
    ObjectRef& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    T* get() const { return token_ && token_->alive ? target_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    void reset(T* target) {
        target_ = target;
        if (target == nullptr) {
            token_.reset();
        } else {
            token_ = target->life_token();
        }
    }
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
