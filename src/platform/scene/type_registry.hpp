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

#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

// An argument given to a handler from a script: an integer or a string.
using ScriptArg = std::variant<long, std::string>;

// What a script may reach of one component type by name: its current instance, its
// designer fields that hold objects, its handlers and its class-wide values. Scenario runs
// and debugging tools use it; the game itself never does.
class TypeInfo {
public:
    using Method = std::function<bool(Component&, const std::vector<ScriptArg>&, std::string&)>;
    struct Field {
        // The object the field holds (for an array: nullptr), and its elements.
        std::function<SceneObject*(Component&)> object;
        std::function<std::size_t(Component&)> size;
        std::function<SceneObject*(Component&, std::size_t)> at;
    };

    explicit TypeInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    std::function<Component*()> current;  // the class-wide current instance, if the type has one
    std::function<bool(const Component&)> is_instance;

    template <class T, class M>
    void field(const std::string& name, M T::*member);
    template <class T>
    void method(const std::string& name, void (T::*fn)());
    template <class T, class A>
    void method(const std::string& name, void (T::*fn)(A));
    template <class V>
    void static_value(const std::string& name, V* value) {
        statics_[name] = [value] { return static_cast<long>(*value); };
    }

    const Field* find_field(std::string_view name) const;
    const Method* find_method(std::string_view name) const;
    std::optional<long> read_static(std::string_view name) const;

private:
    template <class E>
    static SceneObject* object_of(E* e);
    std::string name_;
    std::map<std::string, Field, std::less<>> fields_;
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, std::function<long()>, std::less<>> statics_;
};

class TypeRegistry {
public:
    // T must be a Component; `current` returns its class-wide instance (nullptr for none).
    template <class T>
    TypeInfo& add(const std::string& name, std::function<T*()> current = {}) {
        auto info = std::make_unique<TypeInfo>(name);
        if (current) info->current = [current] { return static_cast<Component*>(current()); };
        info->is_instance = [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
        TypeInfo& ref = *info;
        types_[name] = std::move(info);
        return ref;
    }
    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second.get();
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
void TypeInfo::field(const std::string& name, M T::*member) {
    Field f;
    auto self = [](Component& c) -> T& { return static_cast<T&>(c); };
    if constexpr (std::is_pointer_v<M>) {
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
}

template <class T>
void TypeInfo::method(const std::string& name, void (T::*fn)()) {
    methods_[name] = [fn](Component& c, const std::vector<ScriptArg>& args, std::string& error) {
        if (!args.empty()) {
            error = "takes no argument";
            return false;
        }
        (static_cast<T&>(c).*fn)();
        return true;
    };
}

template <class T, class A>
void TypeInfo::method(const std::string& name, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    methods_[name] = [fn](Component& c, const std::vector<ScriptArg>& args, std::string& error) {
        if (args.size() != 1) {
            error = "takes one argument";
            return false;
        }
        if constexpr (std::is_arithmetic_v<Arg>) {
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
