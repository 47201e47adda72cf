#include "platform/scene/scene.hpp"

#include <algorithm>

// Content an object builds the first time it is shown, and the creation order that lets
// what a builder makes take the place of its deferral.
namespace engine {

void Scene::defer_content(SceneObject& object, std::function<void(SceneObject&)> build) {
    if (!build) return;
    if (object.pending_destroy_) {
        refuse("Cannot defer the content of " + object.name() + ": it is being destroyed");
        return;
    }
    if (object.content_ != nullptr) {
        object.content_->build = [first = std::move(object.content_->build),
                                  then = std::move(build)](SceneObject& o) {
            first(o);
            then(o);
        };
        return;
    }
    if (object.active_in_hierarchy_ && !building_) {
        build(object);
        return;
    }
    object.content_ = std::make_unique<SceneObject::DeferredContent>(
        SceneObject::DeferredContent{std::move(build), take_order()});
    pending_content_.push_back(&object);
}

void Scene::build_content(SceneObject& object) {
    {
        const Walk busy(*this);
        while (object.content_ != nullptr) run_content(object);
    }
    apply_deferred_moves();
}

// Called within a walk, so that moves the builder asks for wait until the tree is settled.
void Scene::run_content(SceneObject& object) {
    const std::unique_ptr<SceneObject::DeferredContent> content = std::move(object.content_);
    std::erase(pending_content_, &object);
    content_cursors_.push_back(content->order);
    content->build(object);
    content_cursors_.pop_back();
}

// Builds, top down, the content of every object of the subtree that is about to become
// active; what a builder adds is visited too.
void Scene::build_pending_content(SceneObject& object, bool parent_active) {
    if (!parent_active || !object.active_self_ || object.pending_destroy_) return;
    while (object.content_ != nullptr) run_content(object);
    for (std::size_t i = 0; i < object.children_.size() && !pending_content_.empty(); ++i) {
        build_pending_content(*object.children_[i], true);
    }
}

std::uint64_t Scene::take_order() {
    if (content_cursors_.empty()) {
        const std::uint64_t key = next_order_;
        next_order_ += order_gap;
        return key;
    }
    if (content_cursors_.back() + 1 >= order_after(content_cursors_.back())) renumber_orders();
    return ++content_cursors_.back();
}

// The smallest key above `key` that is held by a component, a deferral or a builder.
std::uint64_t Scene::order_after(std::uint64_t key) const {
    std::uint64_t next = next_order_;
    const auto it =
        std::upper_bound(components_.begin(), components_.end(), key,
                         [](std::uint64_t k, const Component* c) { return k < c->order_; });
    if (it != components_.end()) next = std::min(next, (*it)->order_);
    for (const SceneObject* o : pending_content_) {
        if (o->content_->order > key) next = std::min(next, o->content_->order);
    }
    for (std::uint64_t k : content_cursors_) {
        if (k > key) next = std::min(next, k);
    }
    return next;
}

void Scene::renumber_orders() {
    std::vector<std::uint64_t> keys;
    keys.reserve(components_.size() + pending_content_.size() + content_cursors_.size());
    for (const Component* c : components_) keys.push_back(c->order_);
    for (const SceneObject* o : pending_content_) keys.push_back(o->content_->order);
    keys.insert(keys.end(), content_cursors_.begin(), content_cursors_.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const auto renumbered = [&keys](std::uint64_t key) {
        const auto at = std::lower_bound(keys.begin(), keys.end(), key) - keys.begin();
        return (static_cast<std::uint64_t>(at) + 1) * order_gap;
    };
    for (Component* c : components_) c->order_ = renumbered(c->order_);
    for (SceneObject* o : pending_content_) o->content_->order = renumbered(o->content_->order);
    for (std::uint64_t& k : content_cursors_) k = renumbered(k);
    next_order_ = (keys.size() + 1) * order_gap;
}

}  // namespace engine
