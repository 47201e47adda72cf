/*
 * Splits the text of a reference into its parts and follows child steps down an object tree.
 * Parsing looks at the text alone: it cuts off what follows the first ':' and then reads the head,
 * so a type or field that does not exist goes unnoticed until the result is used on a scene. The
 * helpers share a cursor, `end`, which parse() hands from one to the other and which becomes npos
 * once children_at has read the last step.
 */
#include "app/scenario_reference.hpp"

#include "app/scenario_line_error.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// The i of `[i]`, with `rest` starting at the '['; moves `end` past the ']'.
std::size_t index_at(const std::string& rest, std::size_t& end, const std::string& text) {
    // `end` must be at the '['. For `cars[12]/0` it is 4, `close` is 7, the two characters between
    // are the index, and `end` moves to 8, the '/'.
    const auto close = rest.find(']', end);
    if (close == std::string::npos) throw ScenarioLineError("bad index in " + text);
    const auto v = ScenarioToken::to_int(rest.substr(end + 1, close - end - 1));
    // A negative number has to be refused before the cast, which would turn -1 into a huge index.
    if (!v || *v < 0) throw ScenarioLineError("bad index in " + text);
    end = close + 1;
    return static_cast<std::size_t>(*v);
}

// The steps of `/a/0/b` from `end` (at a '/') on; stops at a '[' or the end.
void children_at(const std::string& rest, std::size_t& end, const std::string& text,
                 std::vector<ScenarioReference::Child>& out) {
    // npos is tested first because parse() passes it when no '[' or '/' follows; then no step is
    // added.
    while (end != std::string::npos && end < rest.size() && rest[end] == '/') {
        const auto next = rest.find_first_of("[/", end + 1);
        const std::string step =
            rest.substr(end + 1, next == std::string::npos ? next : next - end - 1);
        // Catches `/a//b` and a trailing '/'. An empty name would otherwise be stored as a step by
        // index, leading to child 0.
        if (step.empty()) throw ScenarioLineError("no child after '/' in " + text);
        // Anything that reads as a number is meant as an index, so `-1` or `2.5` is a typo
        // rather than a name.
        if (ScenarioToken::to_number(step)) {
            const auto v = ScenarioToken::to_int(step);
            if (!v || *v < 0) throw ScenarioLineError("bad child index in " + text);
            out.push_back({static_cast<std::size_t>(*v), {}});
        } else {
            out.push_back({0, step});
        }
        end = next;
    }
}

// Joins indices for an error message: 0, 2, 5 gives "0, 2 and 5", and 1, 3 gives "1 and 3".
std::string list_of(const std::vector<std::size_t>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += std::to_string(items[i]);
    }
    return out;
}

}  // namespace

ScenarioReference ScenarioReference::parse(const ScenarioToken& token) {
    ScenarioReference r;
    if (token.quoted) {
        r.by_name = true;
        r.field = token.text;
        return r;
    }
    const std::string& text = token.text;
    std::string s = text;
    if (const auto colon = s.find(':'); colon != std::string::npos) {
        std::string part = s.substr(colon + 1);
        s = s.substr(0, colon);
        if (part.empty()) throw ScenarioLineError("no type after ':' in " + text);
        if (const auto dot = part.find('.'); dot != std::string::npos) {
            const std::string rest = part.substr(dot + 1);
            part = part.substr(0, dot);
            std::size_t end = rest.find('[');
            r.component_field = rest.substr(0, end);
            if (r.component_field.empty()) throw ScenarioLineError("no field in " + text);
            if (end != std::string::npos) r.component_index = index_at(rest, end, text);
            // Only the end of the text may follow the ']', so `:Type.field[2]/a` is refused: child
            // steps belong before the ':'.
            if (end != std::string::npos && end < rest.size()) {
                throw ScenarioLineError("bad reference " + text);
            }
        }
        if (part.empty() || part.find_first_of("[/:") != std::string::npos) {
            throw ScenarioLineError("bad reference " + text);
        }
        r.component_type = part;
    }
    // A child's name may hold a dot; the field's dot comes before the first step.
    const auto head_end = s.find_first_of("[/");
    // Searching the head alone keeps `course/a.b` a course with a child `a.b`, not a type with a
    // field.
    const auto dot = s.substr(0, head_end).find('.');
    if (dot == std::string::npos) {
        r.type = s.substr(0, head_end);
        if (r.type == "course") {
            r.type.clear();
            r.course = true;
            std::size_t end = head_end;
            children_at(s, end, text, r.children);
            // npos means each step was read, or there were none. A '[' left over, as in
            // `course[1]` or `course/a[1]`, falls through to the error.
            if (end == std::string::npos) return r;
        } else if (head_end == std::string::npos) {
            return r;
        }
        throw ScenarioLineError("bad reference " + text);
    }
    r.type = s.substr(0, dot);
    const std::string rest = s.substr(dot + 1);
    // For `cars[1]/body/0` the field is `cars`, index_at moves `end` from 4 to 7, and children_at
    // adds `body` and 0 and leaves npos.
    std::size_t end = rest.find_first_of("[/");
    r.field = rest.substr(0, end);
    if (r.field.empty()) throw ScenarioLineError("no field in " + text);
    if (end != std::string::npos && rest[end] == '[') r.index = index_at(rest, end, text);
    children_at(rest, end, text, r.children);
    // Something is left over: `cars[1][2]` and `cars/0[1]` stop at a '[', `cars[1]x` at another
    // character.
    if (end != std::string::npos && end < rest.size()) {
        throw ScenarioLineError((rest[end] == '[' ? "bad index in " : "bad reference ") + text);
    }
    return r;
}

engine::SceneObject& ScenarioReference::walk(engine::SceneObject& from) const {
    engine::SceneObject* o = &from;
    for (const Child& step : children) {
        if (step.name.empty()) {
            engine::SceneObject* child = o->child(step.index);
            if (child == nullptr) {
                throw ScenarioLineError(o->name() + " has no child " + std::to_string(step.index));
            }
            o = child;
            continue;
        }
        // Looks at all direct children rather than stopping at the first match, so that a shared
        // name is reported with the indices to choose from.
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < o->child_count(); ++i) {
            if (o->child(i)->name() == step.name) found.push_back(i);
        }
        if (found.empty()) throw ScenarioLineError(o->name() + " has no child named " + step.name);
        if (found.size() > 1) {
            throw ScenarioLineError(o->name() + " has " + std::to_string(found.size()) +
                                    " children named " + step.name + ", " + list_of(found) +
                                    "; give the index");
        }
        o = o->child(found.front());
    }
    return *o;
}
