#pragma once
#include <cstdint>

#include "platform/scene/contact.hpp"
#include "platform/scene/object_ref.hpp"
#include "platform/time/timed_sequence.hpp"

namespace engine {

class SceneObject;
class Scene;

// A behaviour attached to a SceneObject. The scene calls the steps below; a step is never
// called on a component whose object has been destroyed.
//
// Lifecycle:
//  - on_create: once, when the component is on an object that is active in the hierarchy
//    (at add_component, at the end of a scene build, or when the object first becomes
//    active). Nothing else runs before it.
//  - on_enable: after on_create, and whenever the component's enabled flag and its
//    object's activity are both true and one of them has just become so.
//  - on_disable: whenever one of the two stops being true (also before on_destroy).
//  - on_start: once, before the first on_update, i.e. only once enabled and active.
//  - on_update / on_late_update: each frame while enabled and active.
//  - on_contact / on_trigger_enter: for each new physics pair while the object is active,
//    enabled or not.
//  - on_destroy: once, when the object or the component is destroyed, if on_create ran.
//  - on_application_quit: once, to every created component, when the application quits.
//
// Where these fall in a frame is written down once, at Application::frame.
class Component : public Referable {
public:
    Component() = default;
    virtual ~Component();

    virtual void on_create() {}
    virtual void on_start() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    // The empty steps tell the scene that this type has none, so it stops calling them.
    virtual void on_update() { has_update_ = false; }
    virtual void on_late_update() { has_late_update_ = false; }
    virtual void on_contact(const Contact&) {}
    virtual void on_trigger_enter(const Contact&) {}
    virtual void on_destroy() {}
    virtual void on_application_quit() {}

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool active_and_enabled() const;
    bool created() const { return created_; }

    // Calls this component's own `fn` after `seconds` of game clock.
    template <class T>
    void call_after(double seconds, void (T::*fn)());
    // Runs the routine up to its first wait at once; the scene resumes it after that.
    void start_sequence(TimedSequence sequence);
    void stop_sequences();

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_enabled_ = false;  // on_enable delivered and not yet matched by on_disable
    bool destroyed_ = false;
    bool listed_ = false;
    bool has_update_ = true;
    bool has_late_update_ = true;        // in the scene's list of components that may step
    std::uint64_t order_ = 0;            // place in creation order, which the steps follow
    std::uint32_t scheduled_calls_ = 0;  // ever, so destruction knows whether to look
    std::uint32_t running_sequences_ = 0;
};

}  // namespace engine

#include "platform/scene/scene.hpp"

template <class T>
void engine::Component::call_after(double seconds, void (T::*fn)()) {
    static_assert(std::is_base_of_v<Component, T>);
    scene().schedule_call(static_cast<T*>(this), fn, seconds);
}
