#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/object_ref.hpp"
#include "platform/scene/transform.hpp"

namespace engine {

class Scene;

// A node of the scene. It owns its children and its components; the scene owns the roots.
// Create objects through Scene::create_object, destroy them through Scene::destroy.
class SceneObject : public Referable {
public:
    ~SceneObject();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Activating an object that is being destroyed is refused (see Scene).
    void set_active(bool active);

    SceneObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    // nullptr when there is no child at that index.
    SceneObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::size_t sibling_index() const;
    // Moves this object under `parent` (nullptr: a root), keeping its world pose. See
    // Scene for when the move is held back or refused.
    void set_parent(SceneObject* parent);
    bool is_descendant_of(const SceneObject& other) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T& add_component(Args&&... args);
    // The first component of type T (or derived from it) on this object.
    template <class T>
    T* get_component() const;
    // The first T on this object or below it; inactive ones only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    bool pending_destroy() const { return pending_destroy_; }

    // Content built the first time this object becomes active in the hierarchy, inside that
    // activation and before any of its lifecycle steps, so what `build` adds is created and
    // enabled then as if it had always been there; its components take their place in
    // creation order here, where it was deferred. On an object already active (outside a
    // scene build) it is built at once. A second builder deferred before the first has run
    // runs after it, in the same place. Destroying the object unbuilt drops it.
    void defer_content(std::function<void(SceneObject&)> build);
    // Builds the deferred content now, active or not (for tests and tools).
    void build_content();
    bool content_built() const { return content_ == nullptr; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
        transform_.owner_ = this;
    }
    void attach(std::unique_ptr<Component> component);
    void refresh_activity();
    void move_under(SceneObject* parent);

    struct DeferredContent {
        std::function<void(SceneObject&)> build;
        std::uint64_t order;  // the creation-order key held for what it creates
    };

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool pending_destroy_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<DeferredContent> content_;  // behind a pointer: most objects have none
    Transform transform_;
};

template <class T, class... Args>
T& SceneObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
}

template <class T>
T* SceneObject::get_component() const {
    for (const auto& c : components_) {
        // A final type is found by its exact type, which costs far less than a cast and is
        // looked up in many frames' steps.
        if constexpr (std::is_final_v<T>) {
            const Component& component = *c;  // typeid of a plain reference: no call inside
            if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (const auto& child : children_) {
        if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

}  // namespace engine
