/*
 * Owns the tree of scene objects and drives their components through creation, activation, starts,
 * frame steps, contacts, sequences and destruction. Registered components are kept in creation
 * order, and a second list holds those that may step in a frame. Callbacks can change the scene
 * while it is being walked, so moves wait until no walk is running, destruction is queued, and
 * stale list entries are pruned between walks. sync_component is the one place that delivers
 * on_create and on_enable; teardown delivers on_destroy, and objects are freed only after it.
 */
#include "platform/scene/scene.hpp"

#include <algorithm>

#include "platform/base/log.hpp"

namespace engine {

namespace {
// Lists the subtree with each parent ahead of its children, so a loop that refreshes activity
// settles a parent before the children that depend on it.
void collect(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.child_count(); ++i) collect(*root.child(i), out);
}
}  // namespace

// The clock, log and random source are kept as pointers and not owned, so they must outlive the
// scene; the log may be null.
Scene::Scene(GameTime& time, int build_index, Log* log, Random* random)
    : time_(&time), log_(log), random_(random), build_index_(build_index) {
    components_.reserve(1024);
    sequences_.reserve(64);
}

Scene::~Scene() {
    unload();
}

bool Scene::visible(const Component* c, bool include_inactive) {
    return c != nullptr && (include_inactive || c->object().active_in_hierarchy());
}

void Scene::refuse(const std::string& text) const {
    Log stderr_only;
    (log_ != nullptr ? *log_ : stderr_only).error(text);
}

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
    if (parent != nullptr && parent->pending_destroy_) {
        refuse("Cannot create " + name + " under " + parent->name() + ": " + parent->name() +
               " is being destroyed");
        // The caller is owed a reference, so it gets a root object that is switched off and
        // already queued for destruction.
        SceneObject& stray = create_object(std::move(name));
        stray.active_self_ = false;
        stray.refresh_activity();
        destroy(stray);
        return stray;
    }
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
    SceneObject& obj = *owned;
    if (parent != nullptr) {
        obj.parent_ = parent;
        obj.transform_.parent_ = &parent->transform_;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    obj.refresh_activity();
    return obj;
}

// Marks the whole subtree at once but frees nothing; apply_destroy_queue does that later. Only the
// top object is queued, and destroying an object already marked does nothing. Content not yet
// built is dropped here, so it is never built for an object on its way out.
void Scene::destroy(SceneObject& object) {
    if (object.pending_destroy_) return;
    std::vector<SceneObject*> subtree;
    collect(object, subtree);
    for (SceneObject* o : subtree) {
        o->pending_destroy_ = true;
        if (o->content_ != nullptr) {
            o->content_.reset();
            std::erase(pending_content_, o);
        }
    }
    destroy_queue_.push_back(&object);
}

void Scene::reparent(SceneObject& object, SceneObject* parent) {
    // The current parent needs no move, and going under itself or its own descendant would make a
    // cycle; these cases are ignored without a message.
    if (parent == object.parent_ || parent == &object ||
        (parent != nullptr && parent->is_descendant_of(object))) {
        return;
    }
    const std::string where = parent != nullptr ? parent->name() : std::string("the root");
    if (object.pending_destroy_) {
        refuse("Cannot move " + object.name() + " under " + where + ": " + object.name() +
               " is being destroyed");
        return;
    }
    if (parent != nullptr && parent->pending_destroy_) {
        refuse("Cannot move " + object.name() + " under " + where + ": " + where +
               " is being destroyed");
        return;
    }
    // Moving now would change child lists under a running walk. The held-back move comes through
    // here again later, so the checks above are repeated against the state at that time.
    if (tree_walks_ > 0) {
        deferred_moves_.push_back({&object, parent});
        return;
    }
    object.move_under(parent);
    on_activity_changed(object);
}

// Objects are only freed outside walks, so a held-back move still names live objects.
void Scene::apply_deferred_moves() {
    while (tree_walks_ == 0 && !deferred_moves_.empty()) {
        // The move is copied and removed before it runs, because reparent can trigger callbacks
        // that queue more moves or enter this loop again.
        const Move move = deferred_moves_.front();
        deferred_moves_.erase(deferred_moves_.begin());
        reparent(*move.object, move.parent);
    }
}

// Visits parents before children and siblings first to last, until `f` returns true. Roots and
// children are pushed in reverse because the stack hands back the last one first. Children are
// read after `f` has run, so those it adds to the visited object are visited too.
template <class F>
void Scene::walk(F&& f) const {
    const Walk busy(*this);
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (f(*o)) return;
        for (std::size_t i = o->child_count(); i-- > 0;) stack.push_back(o->child(i));
    }
}

SceneObject* Scene::find_by_name(std::string_view name) const {
    SceneObject* found = nullptr;
    walk([&](SceneObject& o) {
        if (o.active_in_hierarchy() && !o.pending_destroy_ && o.name() == name) found = &o;
        return found != nullptr;
    });
    return found;
}

SceneObject* Scene::find_by_tag(std::string_view tag, bool include_inactive) const {
    SceneObject* found = nullptr;
    walk([&](SceneObject& o) {
        const bool seen = include_inactive || o.active_in_hierarchy();
        if (seen && !o.pending_destroy_ && o.tag() == tag) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> Scene::find_all_by_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    walk([&](SceneObject& o) {
        if (o.active_in_hierarchy() && !o.pending_destroy_ && o.tag() == tag) out.push_back(&o);
        return false;
    });
    return out;
}

void Scene::register_component(Component& c) {
    c.order_ = take_order();
    // A number above the last one can simply be appended; a lower one is placed by binary search
    // to keep the list sorted: with 1, 2 and 9 listed, 5 goes in before 9.
    if (components_.empty() || components_.back()->order_ < c.order_) {
        components_.push_back(&c);
    } else {
        const auto at = std::upper_bound(
            components_.begin(), components_.end(), c.order_,
            [](std::uint64_t k, const Component* listed) { return k < listed->order_; });
        components_.insert(at, &c);
    }
    ++roster_;
    // During a build the lifecycle waits for end_build, which syncs every component once the tree
    // is complete.
    if (!building_) sync_component(c);
}

// Brings one component's lifecycle in line with its flag and its object's activity. It is
// idempotent, so every change of either simply calls it again.
void Scene::sync_component(Component& c) {
    if (c.destroyed_) return;
    SceneObject& o = *c.object_;
    if (o.active_in_hierarchy_ && !c.created_) {
        // Set before the call, so that a change made inside on_create which leads back here does
        // not create the component twice.
        c.created_ = true;
        c.on_create();
        if (c.destroyed_) return;
    }
    // Worked out only after on_create, which may itself have changed the enabled flag or the
    // object's activity.
    const bool want = c.created_ && c.enabled_ && o.active_in_hierarchy_;
    if (want && !c.live_enabled_) {
        c.live_enabled_ = true;
        starts_due_ = true;
        enlist(c);
        c.on_enable();
    } else if (!want && c.live_enabled_) {
        c.live_enabled_ = false;
        live_stale_ = true;
        c.on_disable();
    }
    // Sequences stop with the object's activity, not with the component's own flag: a disabled
    // component on an active object keeps its sequences running.
    if (!o.active_in_hierarchy_ && c.running_sequences_ > 0) stop_sequences(c);
}

void Scene::on_activity_changed(SceneObject& root) {
    // Deferred content is built before anything is settled, so that what it adds is settled
    // and synced below with the rest of the subtree.
    if (!pending_content_.empty() && !building_ && !root.active_in_hierarchy_ &&
        root.active_self_ && (root.parent_ == nullptr || root.parent_->active_in_hierarchy_)) {
        const Walk busy(*this);
        build_pending_content(root, true);
    }
    // Settle every flag of the subtree first, so that the steps it triggers see the whole
    // subtree in its new state. One scratch list per nesting level avoids allocating.
    const std::size_t depth = activation_depth_;
    if (activation_scratch_.size() <= depth) activation_scratch_.emplace_back();
    activation_scratch_[depth].clear();
    collect(root, activation_scratch_[depth]);
    std::size_t changed = 0;
    for (SceneObject* o : activation_scratch_[depth]) {
        const bool before = o->active_in_hierarchy_;
        o->refresh_activity();
        // Compacts the list in place: `changed` never passes the position being read, so no unread
        // entry is overwritten.
        if (before != o->active_in_hierarchy_) activation_scratch_[depth][changed++] = o;
    }
    activation_scratch_[depth].resize(changed);
    if (building_) return;
    {
        const Walk busy(*this);
        ++activation_depth_;
        for (std::size_t i = 0; i < changed; ++i) {
            SceneObject* o = activation_scratch_[depth][i];
            // Components of a doomed object that has gone inactive get their on_disable from
            // teardown instead.
            if (o->pending_destroy_ && !o->active_in_hierarchy_) continue;
            // By index, since a callback may add components to this object and make its vector
            // reallocate.
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                sync_component(*o->components_[k]);
            }
        }
        --activation_depth_;
    }
    apply_deferred_moves();
}

void Scene::end_build() {
    if (!pending_content_.empty()) {
        const Walk busy(*this);
        for (std::size_t i = 0; i < roots_.size(); ++i) build_pending_content(*roots_[i], true);
    }
    // Cleared only after the deferred content is built, so that the components it adds are synced
    // below with all the others and not one by one as they register.
    building_ = false;
    std::vector<SceneObject*> all;
    for (std::size_t i = 0; i < roots_.size(); ++i) collect(*roots_[i], all);
    // Every flag is settled before the first callback runs, so an on_create that looks at another
    // object sees its activity as the build left it.
    for (SceneObject* o : all) o->refresh_activity();
    {
        const Walk busy(*this);
        for (SceneObject* o : all) {
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                sync_component(*o->components_[k]);
            }
        }
    }
    apply_deferred_moves();
}

void Scene::run_systems() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->physics_phase(*this);
}

// A disabled component stays listed until the next prune, so re-enabling it costs nothing.
// A started component whose type has neither frame step is dropped at the next prune.
void Scene::enlist(Component& c) {
    if (c.listed_) return;
    c.listed_ = true;
    if (c.started_ && !c.has_update_ && !c.has_late_update_) live_stale_ = true;
    // Outside a walk an out-of-order append is enough, as the next walk sorts first. During one
    // the list must stay sorted, so the component goes straight to its place.
    if (!live_walking_) {
        if (!live_.empty() && live_.back()->order_ > c.order_) live_sorted_ = false;
        live_.push_back(&c);
        return;
    }
    const auto at = std::lower_bound(
        live_.begin(), live_.end(), c.order_,
        [](const Component* listed, std::uint64_t order) { return listed->order_ < order; });
    const auto index = static_cast<std::size_t>(at - live_.begin());
    live_.insert(at, &c);
    // An insert at or before the cursor pushes the component being visited one place on, and
    // without this step it would be visited twice. With the cursor at 3, an insert at 1 moves it
    // to 4, while an insert at 5 is still reached in this walk.
    if (index <= live_cursor_) ++live_cursor_;
}

void Scene::prepare_live_walk() {
    if (live_stale_) {
        live_stale_ = false;
        std::erase_if(live_, [](Component* c) {
            // A component that has not started is kept even if it has no frame step, because
            // run_starts finds it through this list. Clearing listed_ on removal lets enlist add
            // it again later.
            const bool steps = c->has_update_ || c->has_late_update_ || !c->started_;
            if (c->live_enabled_ && steps) return false;
            c->listed_ = false;
            return true;
        });
    }
    if (!live_sorted_) {
        std::sort(live_.begin(), live_.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        live_sorted_ = true;
    }
}

// Visits the listed components in creation order, as they stand when each is reached.
template <class F>
void Scene::walk_live(F&& step) {
    prepare_live_walk();
    live_walking_ = true;
    // The cursor is a member so that enlist can shift it when a step inserts components; an
    // iterator would be invalidated by the insert.
    for (live_cursor_ = 0; live_cursor_ < live_.size(); ++live_cursor_) step(*live_[live_cursor_]);
    live_walking_ = false;
}

// Everything enabled so far, including components added by another's start. A component
// waits to start only once enabled, so a frame in which none was enabled skips the walk.
void Scene::run_starts() {
    if (!starts_due_) return;
    // Cleared before the walk, so that an on_start which enables another component sets it again.
    // That component starts in this walk if it comes later in the order, otherwise at the next
    // call.
    starts_due_ = false;
    walk_live([](Component& c) {
        if (!c.started_ && c.live_enabled_) {
            c.started_ = true;
            c.on_start();
        }
    });
}

// A component added by one of these steps has not started, so it waits for the next frame.
void Scene::run_updates() {
    walk_live([this](Component& c) {
        if (c.started_ && c.live_enabled_ && c.has_update_) {
            c.on_update();
            // A type without its own on_update runs the empty base version once, which clears the
            // flag. When both step flags are clear, the entry can go at the next prune.
            if (!c.has_update_ && !c.has_late_update_) live_stale_ = true;
        }
    });
}

void Scene::fire_due_calls() {
    calls_.fire_due(time_->time());
}

void Scene::run_late_updates() {
    walk_live([this](Component& c) {
        if (c.started_ && c.live_enabled_ && c.has_late_update_) {
            c.on_late_update();
            if (!c.has_update_ && !c.has_late_update_) live_stale_ = true;
        }
    });
}

void Scene::deliver_contact(SceneObject& a, SceneObject& b, const Contact& for_a,
                            const Contact& for_b, bool trigger) {
    auto tell = [trigger](SceneObject& o, const Contact& contact) {
        // Checked for each side just before it is told, so if a callback on `a` destroys or
        // deactivates `b`, `b` hears nothing. It is not repeated between the components of one
        // object.
        if (!o.active_in_hierarchy_ || o.pending_destroy_) return;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (!c.created_ || c.destroyed_) continue;
            if (trigger) {
                c.on_trigger_enter(contact);
            } else {
                c.on_contact(contact);
            }
        }
    };
    tell(a, for_a);
    tell(b, for_b);
}

void Scene::note_call_scheduled(Component& c) {
    ++c.scheduled_calls_;
}

void Scene::start_sequence(Component& owner, TimedSequence sequence) {
    if (!sequence || owner.destroyed_ || !owner.object_->active_in_hierarchy_) return;
    TimedSequence::Handle h = sequence.release();
    h.promise().clock = time_;
    ++owner.running_sequences_;
    sequences_.push_back({&owner, h, true});
    // Kept as an index, because the routine may start further sequences while it runs and make the
    // vector reallocate.
    const std::size_t index = sequences_.size() - 1;
    h.resume();
    sequences_[index].running = false;
    // A null owner means the routine stopped itself while running; it can be destroyed now that it
    // has suspended.
    if (h.done() || sequences_[index].owner == nullptr) finish_sequence(index);
}

bool Scene::sequence_due(const TimedSequence::promise_type& p) const {
    // A wait ends at the first check at or past its mark: with wake_at 2.0 and frames at 1.99 and
    // 2.01, the routine resumes at 2.01.
    switch (p.wait) {
        case SequenceWait::game_time:
            return time_->time() >= p.wake_at;
        case SequenceWait::real_time:
            return time_->real_time() >= p.wake_at;
        case SequenceWait::next_frame:
        case SequenceWait::none:
            return time_->frame_count() >= p.wake_frame;
    }
    return true;
}

// Destroys the coroutine and forgets the entry; the vector is compacted after the pass.
void Scene::finish_sequence(std::size_t index) {
    RunningSequence& s = sequences_[index];
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    // A sequence that stopped itself was already counted down in stop_sequences and has no owner
    // left, so the count drops only once.
    if (s.owner != nullptr) --s.owner->running_sequences_;
    s.owner = nullptr;
}

void Scene::stop_sequences(Component& owner) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        RunningSequence& s = sequences_[i];
        if (s.owner != &owner) continue;
        if (s.running) {
            // It is stopping itself; the resumer destroys it when it suspends.
            --owner.running_sequences_;
            s.owner = nullptr;
        } else {
            finish_sequence(i);
        }
    }
}

std::size_t Scene::running_sequences() const {
    // Entries without an owner have ended or been stopped and only wait to be compacted.
    return static_cast<std::size_t>(std::count_if(
        sequences_.begin(), sequences_.end(), [](const auto& s) { return s.owner != nullptr; }));
}

void Scene::resume_sequences() {
    // The count is fixed up front: a sequence started during this pass has already run to its
    // first wait and is not looked at before the next pass.
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (sequences_[i].owner == nullptr || !sequence_due(sequences_[i].handle.promise())) {
            continue;
        }
        sequences_[i].running = true;
        TimedSequence::Handle h = sequences_[i].handle;
        h.resume();
        sequences_[i].running = false;
        if (h.done() || sequences_[i].owner == nullptr) finish_sequence(i);
    }
    // Compacted only after the loop, since removing entries earlier would shift the indexes in use
    // here and in a nested start_sequence.
    std::erase_if(sequences_, [](const RunningSequence& s) { return !s.handle; });
}

void Scene::teardown(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    collect(object, subtree);
    const Walk busy(*this);
    for (SceneObject* o : subtree) {
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.destroyed_) continue;
            if (c.live_enabled_) {
                c.live_enabled_ = false;
                live_stale_ = true;
                c.on_disable();
            }
            if (c.created_) c.on_destroy();
            c.destroyed_ = true;
            ++component_switches_;
            ++roster_;
            // References still resolve while on_disable and on_destroy run, and read as empty from
            // here on.
            c.end_life();
            // Scheduled calls and sequences point at the component, so they are cut loose before
            // its memory is freed.
            if (c.scheduled_calls_ > 0) calls_.drop_owner(&c);
            if (c.running_sequences_ > 0) stop_sequences(c);
        }
    }
}

void Scene::apply_destroy_queue() {
    while (!destroy_queue_.empty()) {
        std::vector<SceneObject*> queue;
        // Swapped out because closing callbacks may destroy more objects; those land in the
        // emptied queue and are handled by the next round of the outer loop.
        queue.swap(destroy_queue_);
        for (SceneObject* o : queue) {
            teardown(*o);
            apply_deferred_moves();
        }
        // Forget the components while their memory is still there, then free the objects.
        std::erase_if(components_, [](Component* c) { return c == nullptr || c->destroyed_; });
        ++roster_;
        // The step list holds plain pointers, so the components just torn down must leave it
        // before they are freed below.
        prepare_live_walk();
        const std::vector<SceneObject*> all = queue;
        // An object with a queued ancestor is freed along with it and must not be touched
        // afterwards: of a queued parent and its child, only the parent stays. The test reads a
        // copy because erase_if shifts the elements of `queue` as it goes.
        std::erase_if(queue, [&all](SceneObject* o) {
            return std::any_of(all.begin(), all.end(),
                               [o](SceneObject* other) { return o->is_descendant_of(*other); });
        });
        for (SceneObject* o : queue) {
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
            if (it != list.end()) list.erase(it);
        }
    }
}

void Scene::quit() {
    // A copy: a quit step that shows an unbuilt object adds components in the middle.
    const std::vector<Component*> all = components_;
    for (Component* c : all) {
        if (c->created_ && !c->destroyed_) c->on_application_quit();
    }
}

// Takes the normal destroy path first, so that components get their closing callbacks before the
// tree is freed. A repeat call, such as the destructor's after an explicit unload, finds the lists
// empty.
void Scene::unload() {
    for (auto& root : roots_) {
        if (!root->pending_destroy_) destroy(*root);
    }
    apply_destroy_queue();
    roots_.clear();
    components_.clear();
    ++roster_;
    live_.clear();
    for (auto& s : sequences_) {
        // Dropping a coroutine handle does not free its coroutine, so those left over are
        // destroyed before the list is cleared.
        if (s.handle) s.handle.destroy();
    }
    sequences_.clear();
    calls_.clear();
    systems_.clear();
}

}  // namespace engine
