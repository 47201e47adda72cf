#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

// An argument given to a handler from a script: an integer or a string.
using ScriptArg = std::variant<long, std::string>;

// What a script may reach of one component type by name: its current instance, its
// designer fields that hold objects, its handlers and its class-wide values. Scenario runs
// and debugging tools use it; the game itself never does.
//
// A component type declares its own fields and handlers once, in a static
// `describe(engine::TypeInfo&)` beside the class; its current-instance slot (`newinstance`,
// `_instance` or `current`) and its class-wide fields are found without being listed.
class TypeInfo {
public:
    using Method = std::function<bool(Component&, const std::vector<ScriptArg>&, std::string&)>;
    struct Field {
        // The object the field holds (for an array: nullptr), and its elements.
        std::function<SceneObject*(Component&)> object;
        std::function<std::size_t(Component&)> size;
        std::function<SceneObject*(Component&, std::size_t)> at;
        // Where the field sits in its component, so tools can tell listed fields from others.
        std::function<const void*(Component&)> address;
        // A number or flag field's value; empty for fields that hold objects.
        std::function<std::optional<long>(Component&)> value =
            [](Component&) -> std::optional<long> { return std::nullopt; };
    };

    explicit TypeInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    std::function<Component*()> current;  // the class-wide current instance, if the type has one
    std::function<bool(const Component&)> is_instance;

    template <class T, class M>
    TypeInfo& field(const std::string& name, M T::*member);
    template <class T>
    TypeInfo& method(const std::string& name, void (T::*fn)());
    template <class T, class A>
    TypeInfo& method(const std::string& name, void (T::*fn)(A));
    TypeInfo& static_value(const std::string& name, std::function<long()> read) {
        statics_[name] = std::move(read);
        return *this;
    }

    // The size of one component of the type, for tools that inspect it.
    std::size_t size = 0;
    template <class F>
    void for_each_field(F&& f) const {
        for (const auto& [name, field] : fields_) f(name, field);
    }

    const Field* find_field(std::string_view name) const;
    const Method* find_method(std::string_view name) const;
    std::optional<long> read_static(std::string_view name) const;

private:
    template <class E>
    static SceneObject* object_of(E* e);
    template <class E>
    static SceneObject* object_of(const E& ref) requires requires {
        ref.get();
    }
    { return object_of(ref.get()); }
    std::string name_;
    std::map<std::string, Field, std::less<>> fields_;
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, std::function<long()>, std::less<>> statics_;
};

class TypeRegistry {
public:
    // T must be a Component. Its `describe`, its instance slot and its class-wide fields
    // are read here, so one line registers the whole type.
    template <class T>
    TypeInfo& add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto info = std::make_unique<TypeInfo>(name);
        if constexpr (requires { T::newinstance.get(); }) {
            info->current = [] { return static_cast<Component*>(T::newinstance.get()); };
        } else if constexpr (requires { T::_instance.get(); }) {
            info->current = [] { return static_cast<Component*>(T::_instance.get()); };
        } else if constexpr (requires { T::current.get(); }) {
            info->current = [] { return static_cast<Component*>(T::current.get()); };
        }
        info->is_instance = [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
        info->size = sizeof(T);
        if constexpr (requires(TypeInfo & t) { T::describe(t); }) T::describe(*info);
        for (ClassFieldBase* f = ClassFieldBase::first(); f != nullptr; f = f->next()) {
            if (f->owner() == &type_key<T>)
                info->static_value(f->name(), [f] { return f->read(); });
        }
        TypeInfo& ref = *info;
        types_[name] = std::move(info);
        return ref;
    }
    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second.get();
    }
    template <class F>
    void for_each(F&& f) const {
        for (const auto& [name, info] : types_) f(*info);
    }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class E>
SceneObject* TypeInfo::object_of(E* e) {
    if (e == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<SceneObject, E>) {
        return e;
    } else {
        return &e->object();
    }
}

template <class T, class M>
TypeInfo& TypeInfo::field(const std::string& name, M T::*member) {
    Field f;
    auto self = [](Component& c) -> T& { return static_cast<T&>(c); };
    f.address = [member, self](Component& c) -> const void* { return &(self(c).*member); };
    if constexpr (std::is_arithmetic_v<M>) {
        f.object = [](Component&) -> SceneObject* { return nullptr; };
        f.size = [](Component&) { return std::size_t{0}; };
        f.at = [](Component&, std::size_t) -> SceneObject* { return nullptr; };
        f.value = [member, self](Component& c) -> std::optional<long> {
            return static_cast<long>(self(c).*member);
        };
    } else if constexpr (std::is_pointer_v<M> || requires(M m) { m.get(); }) {
        f.object = [member, self](Component& c) { return object_of(self(c).*member); };
        f.size = [](Component&) { return std::size_t{0}; };
        f.at = [](Component&, std::size_t) -> SceneObject* { return nullptr; };
    } else {
        f.object = [](Component&) -> SceneObject* { return nullptr; };
        f.size = [member, self](Component& c) { return (self(c).*member).size(); };
        f.at = [member, self](Component& c, std::size_t i) -> SceneObject* {
            auto& list = self(c).*member;
            return i < list.size() ? object_of(list[i]) : nullptr;
        };
    }
    fields_[name] = std::move(f);
    return *this;
}

template <class T>
TypeInfo& TypeInfo::method(const std::string& name, void (T::*fn)()) {
    methods_[name] = [fn](Component& c, const std::vector<ScriptArg>& args, std::string& error) {
        if (!args.empty()) {
            error = "takes no argument";
            return false;
        }
        (static_cast<T&>(c).*fn)();
        return true;
    };
    return *this;
}

template <class T, class A>
TypeInfo& TypeInfo::method(const std::string& name, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    methods_[name] = [fn](Component& c, const std::vector<ScriptArg>& args, std::string& error) {
        if (args.size() != 1) {
            error = "takes one argument";
            return false;
        }
        if constexpr (std::is_arithmetic_v<Arg> || std::is_enum_v<Arg>) {
            const long* v = std::get_if<long>(&args[0]);
            if (!v) {
                error = "takes an integer";
                return false;
            }
            (static_cast<T&>(c).*fn)(static_cast<Arg>(*v));
        } else {
            const std::string* v = std::get_if<std::string>(&args[0]);
            if (!v) {
                error = "takes a string";
                return false;
            }
            (static_cast<T&>(c).*fn)(Arg(*v));
        }
        return true;
    };
    return *this;
}

inline const TypeInfo::Field* TypeInfo::find_field(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

inline const TypeInfo::Method* TypeInfo::find_method(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

inline std::optional<long> TypeInfo::read_static(std::string_view name) const {
    auto it = statics_.find(name);
    if (it == statics_.end()) return std::nullopt;
    return it->second();
}

}  // namespace engine
