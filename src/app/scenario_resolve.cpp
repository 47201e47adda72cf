// How a scenario's references (`Type.field[i]/child:Type.field`, `course/...`, store keys) find
// what they name in the running scene.
#include "app/scenario_runner_detail.hpp"

namespace scenario_detail {

const engine::TypeInfo& ScenarioRunner::type_info(const std::string& name) {
    const engine::TypeInfo* info = app().types().find(name);
    if (info == nullptr) throw ScenarioLineError("no such type " + name);
    return *info;
}

// Finds the one component a bare type name stands for: first by the type's own `current`, if it
// has one that yields an instance, then by searching the scene.
Component& ScenarioRunner::instance_of(const std::string& type) {
    const engine::TypeInfo& info = type_info(type);
    if (info.current) {
        if (Component* c = info.current()) return *c;
    }
    Component* found = nullptr;
    int count = 0;
    for (Component* c : scene().components_of<Component>(true)) {
        if (info.is_instance(*c)) {
            // Holds the last match, which matters only when it is the sole one; that one is
            // returned even if its object is inactive.
            found = c;
            ++count;
        }
    }
    if (count == 0) throw ScenarioLineError("there is no " + type + " in the scene");
    // Among several (one on each player car), the one on an active object is meant.
    if (count > 1) {
        Component* live = nullptr;
        int live_count = 0;
        for (Component* c : scene().components_of<Component>(true)) {
            if (info.is_instance(*c) && c->object().active_in_hierarchy()) {
                live = c;
                ++live_count;
            }
        }
        // With three matches and one active, the active one is returned. With none or two active
        // the name stays ambiguous, and the error gives the count of all matches, 3.
        if (live_count == 1) return *live;
    }
    if (count > 1) {
        throw ScenarioLineError("there are " + std::to_string(count) + " of " + type +
                                "; name one");
    }
    return *found;
}

// Never returns null: each way of finding nothing throws. `Garage.cars[1]/body:Wheel.mesh` goes
// from the Garage instance to element 1 of its `cars`, to the child `body`, to the Wheel on it and
// to the object its `mesh` holds.
SceneObject* ScenarioRunner::object_of(const ScenarioReference& ref) {
    if (ref.by_name) {
        SceneObject* o = scene().find_by_name(ref.field);
        if (o == nullptr) throw ScenarioLineError("no active object named " + quote(ref.field));
        return o;
    }
    SceneObject* o = nullptr;
    if (ref.course) {
        o = CourseDriver::shown_course(scene());
        if (o == nullptr) throw ScenarioLineError("no course is shown");
    } else {
        if (ref.field.empty()) {
            throw ScenarioLineError("a reference to an object needs a field: " + ref.type);
        }
        Component& owner = instance_of(ref.type);
        const engine::TypeInfo::Field* field = type_info(ref.type).find_field(ref.field);
        if (field == nullptr) throw ScenarioLineError("no field " + ref.type + "." + ref.field);
        if (ref.index) {
            // The size is checked before at() is called, so an index past the end gets its own
            // message; an element in range may still be null and is caught below.
            const std::size_t size = field->size(owner);
            if (*ref.index >= size) {
                throw ScenarioLineError(ref.type + "." + ref.field + " has " +
                                        std::to_string(size) + " elements, no [" +
                                        std::to_string(*ref.index) + "]");
            }
            o = field->at(owner, *ref.index);
        } else {
            o = field->object(owner);
        }
        if (o == nullptr) throw ScenarioLineError(ref.type + "." + ref.field + " holds no object");
    }
    o = &ref.walk(*o);
    // With `REF:Type` the object before the ':' is returned and the component type is left unused,
    // which component() relies on to look the component up itself.
    if (ref.component_type.empty() || ref.component_field.empty()) return o;
    // REF:Type.field[i]: an object held by a field of a component on that object.
    Component& c = component_on(*o, ref.component_type);
    const std::string name = ref.component_type + "." + ref.component_field;
    const engine::TypeInfo::Field& held_by = field_of(ref.component_type, ref.component_field);
    SceneObject* held = nullptr;
    if (ref.component_index) {
        const std::size_t size = held_by.size(c);
        if (*ref.component_index >= size) {
            throw ScenarioLineError(name + " has " + std::to_string(size) + " elements, no [" +
                                    std::to_string(*ref.component_index) + "]");
        }
        held = held_by.at(c, *ref.component_index);
    } else {
        held = held_by.object(c);
    }
    if (held == nullptr) throw ScenarioLineError(name + " holds no object");
    return held;
}

// Looks at this object only, not its children, and takes the first match if it has several. A type
// that is not registered fails in type_info before the search.
Component& ScenarioRunner::component_on(SceneObject& o, const std::string& type) {
    const engine::TypeInfo& info = type_info(type);
    for (const auto& c : o.components()) {
        if (info.is_instance(*c)) return *c;
    }
    throw ScenarioLineError(o.name() + " has no " + type);
}

const engine::TypeInfo::Field& ScenarioRunner::field_of(const std::string& type,
                                                        const std::string& name) {
    const engine::TypeInfo::Field* field = type_info(type).find_field(name);
    if (field == nullptr) throw ScenarioLineError("no field " + type + "." + name);
    return *field;
}

SceneObject& ScenarioRunner::object(const ScenarioToken& token) {
    const ScenarioReference ref = ScenarioReference::parse(token);
    // `REF:Type` names a component. It has to be refused here, since object_of would quietly
    // return the object before the ':'.
    if (!ref.component_type.empty() && ref.component_field.empty()) {
        throw ScenarioLineError("an object was expected: " + token.text);
    }
    return *object_of(ref);
}

Component& ScenarioRunner::component(const ScenarioToken& token) {
    const ScenarioReference ref = ScenarioReference::parse(token);
    if (ref.component_type.empty()) {
        // Without a ':' only a bare type will do. Child steps need no test of their own, because
        // parse() accepts them only after a field or `course`, both refused here.
        if (!ref.field.empty() || ref.course) {
            throw ScenarioLineError("a component was expected: " + token.text);
        }
        return instance_of(ref.type);
    }
    // `REF:Type.field` names the object held by the field, not a component.
    if (!ref.component_field.empty()) {
        throw ScenarioLineError("a component was expected: " + token.text);
    }
    // object_of stops at the object before the ':', so `course/0:Cone` gives the Cone on the
    // course's first child.
    return component_on(*object_of(ref), ref.component_type);
}

// Returns a reference into `token`, so the result must not outlive it.
const std::string& ScenarioRunner::known_key(const ScenarioToken& token) {
    if (!keys::is_known(token.text)) throw ScenarioLineError("unknown pref key " + token.text);
    return token.text;
}

}  // namespace scenario_detail
