#include "app/scenario_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/game_session.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/analytics/local_analytics_service.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using engine::Component;
using engine::SceneObject;

struct Token {
    std::string text;
    bool quoted = false;
};

// A line that cannot be run.
struct LineError {
    std::string message;
};

std::vector<Token> tokenize(const std::string& line, std::string& error) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            if (!closed) {
                error = "a string is not closed";
                return {};
            }
            out.push_back(std::move(t));
        } else {
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                t.text += line[i++];
            }
            out.push_back(std::move(t));
        }
    }
    return out;
}

std::optional<long> to_int(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> to_number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string format_number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// An object or component named the way scenario lines name them.
struct Ref {
    std::string type;
    std::string field;
    std::optional<std::size_t> index;
    std::vector<std::size_t> children;
    std::string component_type;  // after ':'
    bool by_name = false;        // a quoted object name
};

class ScenarioRunner {
public:
    ScenarioRunner(const ScenarioOptions& options, std::ostream& out)
        : options_(options), out_(out) {}
    int run();

private:
    engine::Application& app() { return session_->app(); }
    engine::Scene& scene();
    void execute(const std::vector<Token>& t);
    void act(const std::vector<Token>& t);
    void check(const std::vector<Token>& t);
    void expect(bool holds, const std::string& expected, const std::string& got);

    Ref parse_ref(const Token& token) const;
    SceneObject* object_of(const Ref& ref);
    SceneObject& object(const Token& token);
    Component& instance_of(const std::string& type);
    Component& component(const Token& token);
    const engine::TypeInfo& type_info(const std::string& name);
    template <class T>
    T& on(SceneObject& o, const char* what);

    void frames(long n);
    SceneObject* player_vehicle();
    void touch(const std::string& tag, bool trigger);
    [[noreturn]] void not_built(const std::string& what) {
        throw LineError{what + " is not built yet"};
    }
    static void need(const std::vector<Token>& t, std::size_t n, const char* usage) {
        if (t.size() != n) throw LineError{std::string("usage: ") + usage};
    }

    ScenarioOptions options_;
    std::ostream& out_;
    std::unique_ptr<GameSession> session_;
    std::string file_;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    std::size_t log_position_ = 0;
    // What the services were told since the last `expect events` / `expect ads`, gathered
    // across relaunches.
    void collect_calls();
    std::string joined(const std::vector<std::string>& items) const;
    std::vector<std::string> events_;
    std::size_t events_seen_ = 0;
    std::vector<std::string> ad_calls_;
    std::size_t ad_calls_seen_ = 0;
};

void ScenarioRunner::collect_calls() {
    const auto& events = session_->analytics().events();
    for (; events_seen_ < events.size(); ++events_seen_) events_.push_back(events[events_seen_]);
    const auto& calls = session_->ads().calls();
    for (; ad_calls_seen_ < calls.size(); ++ad_calls_seen_)
        ad_calls_.push_back(calls[ad_calls_seen_]);
}

std::string ScenarioRunner::joined(const std::vector<std::string>& items) const {
    if (items.empty()) return "none";
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : " ") + quote(item);
    return out;
}

engine::Scene& ScenarioRunner::scene() {
    if (app().scene() == nullptr) throw LineError{"no scene is loaded"};
    return *app().scene();
}

void ScenarioRunner::expect(bool holds, const std::string& expected, const std::string& got) {
    if (holds) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << file_ << ":" << line_ << ": expected " << expected << ", got " << got << "\n";
}

Ref ScenarioRunner::parse_ref(const Token& token) const {
    Ref r;
    if (token.quoted) {
        r.by_name = true;
        r.field = token.text;
        return r;
    }
    std::string s = token.text;
    if (const auto colon = s.find(':'); colon != std::string::npos) {
        r.component_type = s.substr(colon + 1);
        s = s.substr(0, colon);
        if (r.component_type.empty()) throw LineError{"no type after ':' in " + token.text};
    }
    const auto dot = s.find('.');
    if (dot == std::string::npos) {
        r.type = s;
        if (s.find_first_of("[/") != std::string::npos)
            throw LineError{"bad reference " + token.text};
        return r;
    }
    r.type = s.substr(0, dot);
    std::string rest = s.substr(dot + 1);
    std::size_t end = rest.find_first_of("[/");
    r.field = rest.substr(0, end);
    if (r.field.empty()) throw LineError{"no field in " + token.text};
    while (end != std::string::npos && end < rest.size()) {
        if (rest[end] == '[') {
            const auto close = rest.find(']', end);
            if (close == std::string::npos || r.index || !r.children.empty()) {
                throw LineError{"bad index in " + token.text};
            }
            const auto v = to_int(rest.substr(end + 1, close - end - 1));
            if (!v || *v < 0) throw LineError{"bad index in " + token.text};
            r.index = static_cast<std::size_t>(*v);
            end = close + 1;
        } else if (rest[end] == '/') {
            const auto next = rest.find_first_of("[/", end + 1);
            const auto v =
                to_int(rest.substr(end + 1, next == std::string::npos ? next : next - end - 1));
            if (!v || *v < 0) throw LineError{"bad child index in " + token.text};
            r.children.push_back(static_cast<std::size_t>(*v));
            end = next;
        } else {
            throw LineError{"bad reference " + token.text};
        }
    }
    return r;
}

const engine::TypeInfo& ScenarioRunner::type_info(const std::string& name) {
    const engine::TypeInfo* info = app().types().find(name);
    if (info == nullptr) throw LineError{"no such type " + name};
    return *info;
}

Component& ScenarioRunner::instance_of(const std::string& type) {
    const engine::TypeInfo& info = type_info(type);
    if (info.current) {
        if (Component* c = info.current()) return *c;
    }
    Component* found = nullptr;
    int count = 0;
    for (Component* c : scene().components_of<Component>(true)) {
        if (info.is_instance(*c)) {
            found = c;
            ++count;
        }
    }
    if (count == 0) throw LineError{"there is no " + type + " in the scene"};
    if (count > 1)
        throw LineError{"there are " + std::to_string(count) + " of " + type + "; name one"};
    return *found;
}

SceneObject* ScenarioRunner::object_of(const Ref& ref) {
    if (ref.by_name) {
        SceneObject* o = scene().find_by_name(ref.field);
        if (o == nullptr) throw LineError{"no active object named " + quote(ref.field)};
        return o;
    }
    if (ref.field.empty()) throw LineError{"a reference to an object needs a field: " + ref.type};
    Component& owner = instance_of(ref.type);
    const engine::TypeInfo::Field* field = type_info(ref.type).find_field(ref.field);
    if (field == nullptr) throw LineError{"no field " + ref.type + "." + ref.field};
    SceneObject* o = nullptr;
    if (ref.index) {
        const std::size_t size = field->size(owner);
        if (*ref.index >= size) {
            throw LineError{ref.type + "." + ref.field + " has " + std::to_string(size) +
                            " elements, no [" + std::to_string(*ref.index) + "]"};
        }
        o = field->at(owner, *ref.index);
    } else {
        o = field->object(owner);
    }
    if (o == nullptr) throw LineError{ref.type + "." + ref.field + " holds no object"};
    for (std::size_t c : ref.children) {
        SceneObject* child = o->child(c);
        if (child == nullptr) {
            throw LineError{o->name() + " has no child " + std::to_string(c)};
        }
        o = child;
    }
    return o;
}

SceneObject& ScenarioRunner::object(const Token& token) {
    const Ref ref = parse_ref(token);
    if (!ref.component_type.empty()) throw LineError{"an object was expected: " + token.text};
    return *object_of(ref);
}

Component& ScenarioRunner::component(const Token& token) {
    const Ref ref = parse_ref(token);
    if (ref.component_type.empty()) {
        if (!ref.field.empty()) throw LineError{"a component was expected: " + token.text};
        return instance_of(ref.type);
    }
    SceneObject* o = object_of(ref);
    const engine::TypeInfo& info = type_info(ref.component_type);
    for (const auto& c : o->components()) {
        if (info.is_instance(*c)) return *c;
    }
    throw LineError{o->name() + " has no " + ref.component_type};
}

template <class T>
T& ScenarioRunner::on(SceneObject& o, const char* what) {
    T* c = o.get_component<T>();
    if (c == nullptr) throw LineError{o.name() + " has no " + what};
    return *c;
}

void ScenarioRunner::frames(long n) {
    for (long i = 0; i < n; ++i) app().frame(engine::Application::headless_frame_seconds);
}

SceneObject* ScenarioRunner::player_vehicle() {
    // The vehicle may be inactive, which the game's own find does not see.
    SceneObject* car = scene().find_by_tag("Player", true);
    if (car == nullptr) throw LineError{"there is no object tagged \"Player\""};
    return car;
}

// The player vehicle touches an object with `tag`: for "Finish" the first obstacle of the
// level being shown, for "Respawn" its finish zone, for "tutorial" a tutorial zone, and for
// any other tag a plain object made for the purpose.
void ScenarioRunner::touch(const std::string& tag, bool trigger) {
    SceneObject* car = player_vehicle();
    SceneObject* other = nullptr;
    if (tag == "Finish" || tag == "Respawn" || tag == "tutorial") {
        other = scene().find_by_tag(tag);
        if (other == nullptr)
            throw LineError{"no active object tagged " + quote(tag) + " is shown"};
    } else {
        const std::string name = "scenario " + tag;
        other = scene().find_by_name(name);
        if (other == nullptr) {
            other = &scene().create_object(name);
            other->set_tag(tag);
        }
    }
    engine::Contact for_car{other};
    engine::Contact for_other{car};
    const glm::vec3 p = car->transform().position();
    for (engine::Contact* c : {&for_car, &for_other}) {
        c->point[0] = p.x;
        c->point[1] = p.y;
        c->point[2] = p.z;
    }
    scene().deliver_contact(*car, *other, for_car, for_other, trigger);
}

void ScenarioRunner::execute(const std::vector<Token>& t) {
    if (t[0].text == "expect") {
        check(t);
    } else {
        act(t);
    }
}

void ScenarioRunner::act(const std::vector<Token>& t) {
    const std::string& cmd = t[0].text;
    if (cmd == "load") {
        need(t, 2, "load N");
        const auto n = to_int(t[1].text);
        if (!n) throw LineError{"load needs a build index"};
        app().load_scene(static_cast<int>(*n));
    } else if (cmd == "frames") {
        need(t, 2, "frames N");
        const auto n = to_int(t[1].text);
        if (!n || *n < 0) throw LineError{"frames needs a count"};
        frames(*n);
    } else if (cmd == "wait") {
        need(t, 2, "wait S");
        const auto s = to_number(t[1].text);
        if (!s || *s < 0) throw LineError{"wait needs seconds"};
        frames(static_cast<long>(std::ceil(*s * 60.0 - 1e-6)));
    } else if (cmd == "call") {
        if (t.size() < 2) throw LineError{"usage: call Type.method [ARG...]"};
        const std::string& target = t[1].text;
        const auto dot = target.rfind('.');
        if (dot == std::string::npos ||
            (target.find(':') != std::string::npos && dot < target.find(':'))) {
            throw LineError{"call needs Type.method or REF:Type.method"};
        }
        const std::string method = target.substr(dot + 1);
        Component& c = component(Token{target.substr(0, dot), false});
        const Ref ref = parse_ref(Token{target.substr(0, dot), false});
        const std::string type = ref.component_type.empty() ? ref.type : ref.component_type;
        const engine::TypeInfo::Method* m = type_info(type).find_method(method);
        if (m == nullptr) throw LineError{"no handler " + type + "." + method};
        std::vector<engine::ScriptArg> args;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const auto v = t[i].quoted ? std::nullopt : to_int(t[i].text);
            if (v) {
                args.emplace_back(*v);
            } else {
                args.emplace_back(t[i].text);
            }
        }
        std::string error;
        if (!(*m)(c, args, error)) throw LineError{type + "." + method + " " + error};
    } else if (cmd == "press") {
        need(t, 2, "press REF");
        SceneObject& o = object(t[1]);
        auto& b = on<engine::Button>(o, "button");
        if (!o.active_in_hierarchy()) throw LineError{o.name() + " is hidden"};
        if (!b.interactable || !b.enabled()) throw LineError{o.name() + " is not interactable"};
        b.click();
    } else if (cmd == "pref") {
        need(t, 3, "pref KEY N");
        const auto v = to_int(t[2].text);
        if (!v) throw LineError{"pref needs an integer value"};
        app().prefs().set(t[1].text, static_cast<int>(*v));
    } else if (cmd == "timescale") {
        need(t, 2, "timescale X");
        const auto v = to_number(t[1].text);
        if (!v || *v < 0) throw LineError{"timescale needs a number of at least 0"};
        app().time().set_time_scale(static_cast<float>(*v));
    } else if (cmd == "relaunch") {
        need(t, 1, "relaunch");
        collect_calls();
        session_->relaunch();
        log_position_ = 0;
        events_seen_ = 0;
        ad_calls_seen_ = 0;
    } else if (cmd == "hold") {
        need(t, 3, "hold gas|brake|steer V");
        const auto v = to_number(t[2].text);
        engine::DrivingKeys& keys = app().driving_keys();
        if (!v) throw LineError{"hold needs a number"};
        if (t[1].text == "gas" || t[1].text == "brake") {
            if (*v < 0 || *v > 1) throw LineError{"hold " + t[1].text + " takes 0 to 1"};
            (t[1].text == "gas" ? keys.gas_level : keys.brake_level) = static_cast<float>(*v);
        } else if (t[1].text == "steer") {
            if (*v < -1 || *v > 1) throw LineError{"hold steer takes -1 to 1"};
            keys.steer_level = static_cast<float>(*v);
        } else {
            throw LineError{"usage: hold gas|brake|steer V"};
        }
    } else if (cmd == "gear") {
        need(t, 2, "gear forward|reverse");
        auto& car = on<engine::VehicleController>(*player_vehicle(), "vehicle controller");
        if (t[1].text == "forward") {
            car.shift_forward();
        } else if (t[1].text == "reverse") {
            car.shift_reverse();
        } else {
            throw LineError{"usage: gear forward|reverse"};
        }
    } else if (cmd == "contact" || cmd == "enter") {
        need(t, 2, cmd == "contact" ? "contact TAG" : "enter TAG");
        touch(t[1].text, cmd == "enter");
    } else if (cmd == "ad") {
        need(t, 2, "ad complete|fail|native-fail");
        if (t[1].text == "complete") {
            session_->ads().complete_video();
        } else if (t[1].text == "fail") {
            session_->ads().fail_next_call();
        } else if (t[1].text == "native-fail") {
            session_->ads().report_native_failure();
        } else {
            throw LineError{"usage: ad complete|fail|native-fail"};
        }
    } else if (cmd == "analytics") {
        need(t, 2, "analytics fail");
        if (t[1].text != "fail") throw LineError{"usage: analytics fail"};
        session_->analytics().fail_next_event();
    } else if (cmd == "push") {
        if (t.size() < 2 || (t[1].text != "opened" && t[1].text != "received")) {
            throw LineError{"usage: push opened|received [VALUE...]"};
        }
        std::vector<std::string> values;
        for (std::size_t i = 2; i < t.size(); ++i) values.push_back(t[i].text);
        session_->analytics().deliver_push(t[1].text == "opened", std::move(values));
    } else {
        throw LineError{"unknown command " + cmd};
    }
}

void ScenarioRunner::check(const std::vector<Token>& t) {
    if (t.size() < 2) throw LineError{"expect what?"};
    const std::string& what = t[1].text;
    if (what == "pref") {
        need(t, 4, "expect pref KEY N");
        const auto v = to_int(t[3].text);
        if (!v) throw LineError{"expect pref needs an integer"};
        const int got = app().prefs().get(t[2].text);
        expect(got == *v, "pref " + t[2].text + " " + t[3].text, std::to_string(got));
    } else if (what == "shown" || what == "hidden") {
        need(t, 3, "expect shown|hidden REF");
        SceneObject& o = object(t[2]);
        const bool want = what == "shown";
        expect(o.active_self() == want, t[2].text + " " + what,
               o.active_self() ? "shown" : "hidden");
    } else if (what == "interactable" || what == "not-interactable") {
        need(t, 3, "expect interactable|not-interactable REF");
        auto& b = on<engine::Button>(object(t[2]), "button");
        const bool want = what == "interactable";
        expect(b.interactable == want, t[2].text + " " + what,
               b.interactable ? "interactable" : "not-interactable");
    } else if (what == "enabled" || what == "disabled") {
        need(t, 3, "expect enabled|disabled Type");
        Component& c = component(t[2]);
        const bool want = what == "enabled";
        expect(c.enabled() == want, t[2].text + " " + what, c.enabled() ? "enabled" : "disabled");
    } else if (what == "text") {
        need(t, 4, "expect text REF \"TEXT\"");
        auto& label = on<engine::TextLabel>(object(t[2]), "text label");
        expect(label.text == t[3].text, "text " + quote(t[3].text), quote(label.text));
    } else if (what == "log") {
        need(t, 3, "expect log \"TEXT\"");
        const auto& lines = app().log().lines();
        bool found = false;
        for (std::size_t i = log_position_; i < lines.size(); ++i) {
            if (lines[i].text == t[2].text) {
                log_position_ = i + 1;
                found = true;
                break;
            }
        }
        expect(
            found, "log " + quote(t[2].text),
            lines.size() > log_position_ ? "last line " + quote(lines.back().text) : "no new line");
    } else if (what == "playing" || what == "silent") {
        need(t, 3, "expect playing|silent REF");
        SceneObject& o = object(t[2]);
        // An effect plays as a sound does.
        const auto* effect = o.get_component<engine::ParticleSystem>();
        const bool playing = effect != nullptr && o.get_component<engine::AudioSource>() == nullptr
                                 ? effect->is_playing()
                                 : on<engine::AudioSource>(o, "audio source").is_playing();
        const bool want = what == "playing";
        expect(playing == want, t[2].text + " " + what, playing ? "playing" : "silent");
    } else if (what == "volume") {
        need(t, 3, "expect volume X");
        const auto v = to_number(t[2].text);
        if (!v) throw LineError{"expect volume needs a number"};
        const float got = app().audio().master_volume();
        expect(std::abs(got - *v) < 1e-4, "volume " + t[2].text, format_number(got));
    } else if (what == "vibrated") {
        need(t, 3, "expect vibrated N");
        const auto v = to_int(t[2].text);
        if (!v) throw LineError{"expect vibrated needs a count"};
        const int got = app().handset().vibrations();
        expect(got == *v, "vibrated " + t[2].text, std::to_string(got));
    } else if (what == "fill") {
        need(t, 4, "expect fill REF X");
        auto& image = on<engine::Image>(object(t[2]), "image");
        const auto v = to_number(t[3].text);
        if (!v) throw LineError{"expect fill needs a number"};
        expect(std::abs(image.fill_amount - *v) <= 0.01, "fill " + t[3].text,
               format_number(image.fill_amount));
    } else if (what == "static") {
        need(t, 4, "expect static Type.field VALUE");
        const auto dot = t[2].text.find('.');
        if (dot == std::string::npos) throw LineError{"expect static needs Type.field"};
        const std::string type = t[2].text.substr(0, dot);
        const std::string field = t[2].text.substr(dot + 1);
        const auto got = type_info(type).read_static(field);
        if (!got) throw LineError{"no class-wide field " + t[2].text};
        long want = 0;
        if (t[3].text == "true") {
            want = 1;
        } else if (t[3].text == "false") {
            want = 0;
        } else if (const auto v = to_int(t[3].text)) {
            want = *v;
        } else {
            throw LineError{"expect static needs true, false or an integer"};
        }
        expect(*got == want, t[2].text + " " + t[3].text, std::to_string(*got));
    } else if (what == "opened" || what == "not-opened") {
        need(t, 3, "expect opened|not-opened \"URL\"");
        bool opened = false;
        for (const auto& url : app().links().opened()) opened = opened || url == t[2].text;
        const bool want = what == "opened";
        expect(opened == want, what + " " + quote(t[2].text), opened ? "opened" : "not opened");
    } else if (what == "active-vehicle") {
        need(t, 3, "expect active-vehicle true|false");
        SceneObject* car = player_vehicle();
        const bool want = t[2].text == "true";
        expect(car->active_self() == want, "active-vehicle " + t[2].text,
               car->active_self() ? "true" : "false");
    } else if (what == "kinematic") {
        need(t, 3, "expect kinematic true|false");
        auto& body = on<engine::RigidBody>(*player_vehicle(), "rigid body");
        expect(body.is_kinematic() == (t[2].text == "true"), "kinematic " + t[2].text,
               body.is_kinematic() ? "true" : "false");
    } else if (what == "moving") {
        need(t, 3, "expect moving true|false");
        auto& car = on<engine::VehicleController>(*player_vehicle(), "vehicle controller");
        const float kmh = std::abs(car.speed);
        const bool moving = kmh > 1.0f;
        expect(moving == (t[2].text == "true"), "moving " + t[2].text,
               std::string(moving ? "true" : "false") + " at " + format_number(kmh) + " km/h");
    } else if (what == "vehicle-at") {
        need(t, 5, "expect vehicle-at X Y Z");
        const auto x = to_number(t[2].text), y = to_number(t[3].text), z = to_number(t[4].text);
        if (!x || !y || !z) throw LineError{"expect vehicle-at needs three numbers"};
        const glm::vec3 p = player_vehicle()->transform().position();
        const bool near =
            std::abs(p.x - *x) <= 0.05 && std::abs(p.y - *y) <= 0.05 && std::abs(p.z - *z) <= 0.05;
        expect(near, "vehicle-at " + t[2].text + " " + t[3].text + " " + t[4].text,
               format_number(p.x) + " " + format_number(p.y) + " " + format_number(p.z));
    } else if (what == "events" || what == "ads") {
        collect_calls();
        std::vector<std::string> want;
        for (std::size_t i = 2; i < t.size(); ++i) want.push_back(t[i].text);
        auto& got = what == "events" ? events_ : ad_calls_;
        expect(got == want, what + " " + joined(want), joined(got));
        got.clear();
    } else if (what == "sent") {
        need(t, 3, "expect sent \"E\"");
        collect_calls();
        const bool sent = std::find(events_.begin(), events_.end(), t[2].text) != events_.end();
        expect(sent, "sent " + quote(t[2].text), joined(events_));
    } else {
        throw LineError{"unknown expectation " + what};
    }
}

int ScenarioRunner::run() {
    file_ = options_.script.string();
    std::ifstream in(options_.script);
    if (!in) {
        out_ << file_ << ": error: cannot read the scenario file\n";
        return 2;
    }
    std::filesystem::path data_dir = options_.data_dir;
    bool temporary = false;
    if (data_dir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "conedrive-scn-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            out_ << file_ << ": error: cannot make a data folder for the run\n";
            return 2;
        }
        data_dir = pattern;
        temporary = true;
    }
    int code = 0;
    try {
        session_ = std::make_unique<GameSession>(
            SessionOptions{data_dir, options_.seed, options_.headless});
        std::string text;
        while (std::getline(in, text)) {
            ++line_;
            std::string error;
            const auto tokens = tokenize(text, error);
            if (!error.empty()) throw LineError{error};
            if (tokens.empty()) continue;
            execute(tokens);
        }
        if (options_.after) code = options_.after(*session_);
    } catch (const LineError& e) {
        out_ << file_ << ":" << line_ << ": error: " << e.message << "\n";
        code = 2;
    } catch (const SessionError& e) {
        out_ << file_ << ": error: " << e.what() << "\n";
        code = 2;
    }
    session_.reset();
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    if (code != 0) return code;
    return failed_ > 0 ? 1 : 0;
}

}  // namespace

int run_scenario(const ScenarioOptions& options, std::ostream& out) {
    return ScenarioRunner(options, out).run();
}
