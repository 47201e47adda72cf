#pragma once

namespace engine {

// One address per type, to tell owners apart without RTTI on incomplete types.
template <class T>
inline constexpr char type_key = 0;

// A class-wide field of a game component. Each one links itself into one list when the
// program starts, so a relaunch can put every one back to its start value and scripts can
// read each by name: declaring the field is all it takes, nothing can be forgotten.
class ClassFieldBase {
public:
    ClassFieldBase(const ClassFieldBase&) = delete;
    ClassFieldBase& operator=(const ClassFieldBase&) = delete;

    const char* name() const { return name_; }
    const void* owner() const { return owner_; }
    virtual long read() const = 0;
    virtual void reset() = 0;

    static ClassFieldBase* first() { return first_; }
    ClassFieldBase* next() const { return next_; }
    // Every class-wide field back to its start value, as a new process would have them.
    static void reset_all() {
        for (ClassFieldBase* f = first_; f != nullptr; f = f->next_) f->reset();
    }

protected:
    ClassFieldBase(const void* owner, const char* name)
        : owner_(owner), name_(name), next_(first_) {
        first_ = this;
    }
    ~ClassFieldBase() = default;

private:
    static inline ClassFieldBase* first_ = nullptr;
    const void* owner_;
    const char* name_;
    ClassFieldBase* next_;
};

template <class Owner, class V>
class ClassField final : public ClassFieldBase {
public:
    explicit ClassField(const char* name, V initial = V{})
        : ClassFieldBase(&type_key<Owner>, name), value_(initial), initial_(initial) {}

    operator V() const { return value_; }
    // For engine parts that watch a game flag without knowing its owner.
    const V& value() const { return value_; }
    ClassField& operator=(V value) {
        value_ = value;
        return *this;
    }
    long read() const override { return static_cast<long>(value_); }
    void reset() override { value_ = initial_; }

private:
    V value_;
    V initial_;
};

}  // namespace engine
