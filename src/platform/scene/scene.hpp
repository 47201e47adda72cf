#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/random.hpp"
#include "platform/scene/scene_system.hpp"
#include "platform/time/delayed_call.hpp"
#include "platform/time/game_time.hpp"
#include "platform/time/timed_sequence.hpp"

namespace engine {

class Application;
class Component;
class Log;
class SceneObject;
struct Contact;

// One loaded scene: its objects, their lifecycle, delayed calls and sequences, and its
// systems. Only Application::frame steps it, through the phases below; the order of a
// frame is written down there.
//
// Changes to the tree while it is being walked (teardown, activation, the end of a build,
// finds) are counted by a busy counter, and each kind of change is handled once:
//  - destruction is always queued and applied after the after-frame steps;
//  - creation appends, which no walk minds;
//  - re-parenting while busy is held back and made when the outermost walk ends, so a walk
//    never sees the part of the tree it is visiting change shape under it;
//  - an object being destroyed (queued or in teardown) cannot be moved, be moved under,
//    get new children or be activated: that is refused with an error line naming the
//    object, and the tree stays as it was. A refused creation returns an inactive root
//    object that is already queued for destruction, so nothing added to it ever runs.
class Scene {
public:
    // Refusals are written to `log`; without one they only go to stderr. `random` is the
    // application's one seeded stream; a scene without one keeps its own.
    Scene(GameTime& time, int build_index, Log* log = nullptr, Random* random = nullptr);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int build_index() const { return build_index_; }
    GameTime& time() const { return *time_; }
    Random& random() { return random_ != nullptr ? *random_ : own_random_; }

    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    // Destroys the object and everything below it at the end of the frame.
    void destroy(SceneObject& object);

    // Active objects only (tools may ask for inactive ones too).
    SceneObject* find_by_name(std::string_view name) const;
    SceneObject* find_by_tag(std::string_view tag, bool include_inactive = false) const;
    std::vector<SceneObject*> find_all_by_tag(std::string_view tag) const;
    template <class T>
    std::vector<T*> components_of(bool include_inactive = false) const;
    template <class T>
    T* find_component(bool include_inactive = false) const;
    // Calls `f(T&)` for each component of type T, without building a list: for every frame.
    template <class T, class F>
    void for_each_component(F&& f, bool include_inactive = false) const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // While building, lifecycle steps are held back; end_build then creates and enables
    // every component in hierarchy order, so creation steps see the whole scene.
    void begin_build() { building_ = true; }
    void end_build();
    bool building() const { return building_; }

    void quit();
    // Destroys every object (their disable and destroy steps run), then the systems.
    void unload();

    // A new contact or trigger pair: every created component of each active object hears it.
    void deliver_contact(SceneObject& a, SceneObject& b, const Contact& for_a, const Contact& for_b,
                         bool trigger);

    template <class T>
    void schedule_call(T* owner, void (T::*fn)(), double seconds);
    void start_sequence(Component& owner, TimedSequence sequence);
    void stop_sequences(Component& owner);
    std::size_t pending_calls() const { return calls_.size(); }
    std::size_t running_sequences() const;

    template <class T>
    T& system();

    // Grows whenever a component is switched on or off or destroyed, so that a pass over
    // many components' states (culling) can tell at once that none of them changed.
    std::uint64_t component_switches() const { return component_switches_; }
    // Objects whose deferred content is not built yet (SceneObject::defer_content).
    std::size_t pending_content() const { return pending_content_.size(); }

private:
    friend class Application;
    friend class SceneObject;
    friend class Component;

    // The phases of a frame, called by Application::frame only.
    void run_systems();
    void run_starts();
    void run_updates();
    void fire_due_calls();
    void resume_sequences();
    void run_late_updates();
    void apply_destroy_queue();

    // Counts one walk of the tree for as long as it lives.
    class Walk {
    public:
        explicit Walk(const Scene& scene) : scene_(&scene) { ++scene_->tree_walks_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() { --scene_->tree_walks_; }

    private:
        const Scene* scene_;
    };

    struct RunningSequence {
        Component* owner;
        TimedSequence::Handle handle;
        bool running;
    };

    void defer_content(SceneObject& object, std::function<void(SceneObject&)> build);
    void build_content(SceneObject& object);
    void run_content(SceneObject& object);
    void build_pending_content(SceneObject& object, bool parent_active);
    std::uint64_t take_order();
    std::uint64_t order_after(std::uint64_t key) const;
    void renumber_orders();
    void register_component(Component& c);
    void sync_component(Component& c);
    void enlist(Component& c);
    void prepare_live_walk();
    template <class F>
    void walk_live(F&& step);
    void on_activity_changed(SceneObject& root);
    void teardown(SceneObject& object);
    void reparent(SceneObject& object, SceneObject* parent);
    void apply_deferred_moves();
    void refuse(const std::string& text) const;
    bool sequence_due(const TimedSequence::promise_type& p) const;
    void finish_sequence(std::size_t index);
    void note_call_scheduled(Component& c);
    template <class F>
    void walk(F&& f) const;
    static bool visible(const Component* c, bool include_inactive);

    GameTime* time_;
    Log* log_;
    Random* random_;
    Random own_random_;
    int build_index_;
    bool building_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;  // in creation order (by key)
    // Every component that has been enabled since the list was last pruned, so a frame
    // visits the live ones and never the thousands of loaded but inactive ones. Kept in
    // creation order whenever a step walk runs; the cursor lets insertions made by a step
    // land on the right side of the component being stepped.
    std::vector<Component*> live_;
    bool live_sorted_ = true;
    bool live_stale_ = false;  // some listed component is no longer enabled
    bool live_walking_ = false;
    // Some component was enabled since the last start walk, so it may be waiting to start.
    bool starts_due_ = false;
    std::size_t live_cursor_ = 0;
    // Creation-order keys are spaced apart, so that deferred content, built later, can take
    // keys between those made before and after it was deferred. Each deferral holds one key;
    // while its builder runs, the builder's components count up from it, and where they would
    // reach the next key in use, every key is renumbered, in the same order.
    static constexpr std::uint64_t order_gap = std::uint64_t{1} << 16;
    std::uint64_t next_order_ = order_gap;
    std::vector<std::uint64_t> content_cursors_;  // the last key of each builder running
    std::vector<SceneObject*> pending_content_;
    std::vector<SceneObject*> destroy_queue_;
    std::vector<std::vector<SceneObject*>> activation_scratch_;
    std::size_t activation_depth_ = 0;
    mutable int tree_walks_ = 0;
    std::uint64_t component_switches_ = 0;
    // Grows when a component is added or destroyed: the lists by type below are made again.
    std::uint64_t roster_ = 0;
    // Each type's components in creation order, active or not, so a frame's walk over one
    // kind (canvases, particle systems, the sun) does not pass every component of the scene;
    // for_each_component, components_of and find_component all read them.
    struct TypedList {
        const void* type;
        std::uint64_t roster;
        std::vector<Component*> items;
    };
    mutable std::vector<std::unique_ptr<TypedList>> typed_;
    template <class T>
    const std::vector<Component*>& typed_list() const;
    struct Move {
        SceneObject* object;
        SceneObject* parent;
    };
    std::vector<Move> deferred_moves_;
    DelayedCallQueue calls_;
    std::vector<RunningSequence> sequences_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
};

}  // namespace engine

#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

template <class T>
std::vector<T*> engine::Scene::components_of(bool include_inactive) const {
    std::vector<T*> out;
    for (Component* c : typed_list<T>()) {
        if (visible(c, include_inactive)) out.push_back(static_cast<T*>(c));
    }
    return out;
}

template <class T>
const std::vector<engine::Component*>& engine::Scene::typed_list() const {
    TypedList* list = nullptr;
    for (const auto& l : typed_) {
        if (l->type == &type_key<T>) list = l.get();
    }
    if (list == nullptr) {
        typed_.push_back(std::make_unique<TypedList>(TypedList{&type_key<T>, ~roster_, {}}));
        list = typed_.back().get();
    }
    if (list->roster != roster_) {
        list->roster = roster_;
        list->items.clear();
        for (Component* c : components_) {
            if (c != nullptr && dynamic_cast<T*>(c) != nullptr) list->items.push_back(c);
        }
    }
    return list->items;
}

template <class T, class F>
void engine::Scene::for_each_component(F&& f, bool include_inactive) const {
    // By index: a step taken by `f` may add components and so make the list again.
    const std::vector<Component*>& items = typed_list<T>();
    for (std::size_t i = 0; i < items.size(); ++i) {
        Component* c = items[i];
        if (!visible(c, include_inactive)) continue;
        f(*static_cast<T*>(c));
    }
}

template <class T>
T* engine::Scene::find_component(bool include_inactive) const {
    for (Component* c : typed_list<T>()) {
        if (visible(c, include_inactive)) return static_cast<T*>(c);
    }
    return nullptr;
}

template <class T>
void engine::Scene::schedule_call(T* owner, void (T::*fn)(), double seconds) {
    if (owner->destroyed_) return;
    calls_.schedule(owner, fn, time_->time() + (seconds > 0.0 ? seconds : 0.0));
    note_call_scheduled(*owner);
}

template <class T>
T& engine::Scene::system() {
    static_assert(std::is_base_of_v<SceneSystem, T>);
    // Each system is its own final type: found by it, without a cast.
    static_assert(std::is_final_v<T>);
    for (auto& s : systems_) {
        const SceneSystem& system = *s;  // typeid of a plain reference: no call inside
        if (typeid(system) == typeid(T)) return static_cast<T&>(*s);
    }
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    return ref;
}
