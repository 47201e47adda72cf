/*
 * Carries out a scene node's own part of activation, deferred content, re-parenting and component
 * attachment. Requests that concern the wider scene are handed to the owning Scene, while the
 * private helpers change only this node's links and flags. A node is owned by one list, its
 * parent's children or the scene's roots.
 */
#include "platform/scene/scene_object.hpp"

#include <algorithm>

namespace engine {

SceneObject::~SceneObject() = default;

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    if (active && pending_destroy_) {
        scene_->refuse("Cannot activate " + name_ + ": it is being destroyed");
        return;
    }
    active_self_ = active;
    scene_->on_activity_changed(*this);
}

void SceneObject::defer_content(std::function<void(SceneObject&)> build) {
    scene_->defer_content(*this, std::move(build));
}

void SceneObject::build_content() {
    if (content_ != nullptr) scene_->build_content(*this);
}

// Reads only the parent's stored flag, so a parent must be refreshed before its children.
void SceneObject::refresh_activity() {
    active_in_hierarchy_ = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
}

std::size_t SceneObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

bool SceneObject::is_descendant_of(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

void SceneObject::set_parent(SceneObject* parent) {
    scene_->reparent(*this, parent);
}

// Checks nothing itself and leaves active_in_hierarchy_ as it was. The object goes last: with
// children A, B, C, moving A under the same parent gives B, C, A.
void SceneObject::move_under(SceneObject* parent) {
    const glm::vec3 world_position = transform_.position();
    const glm::quat world_rotation = transform_.rotation();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out first, since erasing a slot that still held it would destroy this
    // object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : scene_->roots_;
    to.push_back(std::move(self));

    parent_ = parent;
    transform_.parent_ = parent ? &parent->transform_ : nullptr;
    if (transform_.kept_ != 0) transform_.forget_world();
    if (transform_.watches_ != nullptr || transform_.watched_below_) {
        transform_.mark_watched_above();
    }
    transform_.set_position(world_position);
    transform_.set_rotation(world_rotation);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before registration, so the scene receives a component that already knows its object.
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->register_component(c);
}

}  // namespace engine
