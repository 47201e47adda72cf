#include "app/scenario_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/course_driver.hpp"
#include "app/game_keys.hpp"
#include "app/game_session.hpp"
#include "app/replay_recorder.hpp"
#include "app/scenario_line_error.hpp"
#include "app/scenario_reference.hpp"
#include "app/scenario_token.hpp"
#include "app/state_hash.hpp"
#include "flow/pref_keys.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/analytics/local_analytics_service.hpp"
#include "platform/app/application.hpp"
#include "platform/app/input_router.hpp"
#include "platform/app/text_file.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/ad_overlay_view.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "platform/vehicle/tilt_steering.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using engine::Component;
using engine::SceneObject;

constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();

// Long enough for any real run; a bigger number is a typo that would run for days.
constexpr long max_frames = 60L * 60 * 60;
constexpr double max_wait_seconds = 60.0 * 60;

// The header of a replay was wrong; its error line is out already.
struct ReplayHeaderError {};

// Commands that change the game; the rest only step frames (which the recording has as
// steps) or hold keys (which each step carries).
bool recorded(std::string_view command) {
    return command != "expect" && command != "frames" && command != "wait" &&
           command != "autopilot" && command != "hold";
}

std::string quote(const std::string& s) {
    return "\"" + engine::printable(s) + "\"";
}

std::string format_number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

class ScenarioRunner {
public:
    ScenarioRunner(const ScenarioOptions& options, std::ostream& out)
        : options_(options), out_(out) {}
    int run();

private:
    struct Row;
    // A line matched to its row, with the words after the command (or after `expect NAME`).
    struct Line {
        const Row& row;
        std::string name;
        std::span<const ScenarioToken> args;
    };
    using Action = void (ScenarioRunner::*)(const Line&);
    // One command or expectation. A line with fewer than min_args or more than max_args
    // words after the name, or a word the action does not take, gets "usage: " + usage.
    struct Row {
        std::string_view name;
        std::size_t min_args;
        std::size_t max_args;
        std::string_view usage;
        Action action;
    };
    static std::span<const Row> commands();
    static std::span<const Row> expectations();
    [[noreturn]] static void bad_usage(const Line& line) {
        throw ScenarioLineError("usage: " + std::string(line.row.usage));
    }

    void execute(const std::vector<ScenarioToken>& tokens);

    void load(const Line& line);
    void frames_command(const Line& line);
    void wait(const Line& line);
    void call(const Line& line);
    void press(const Line& line);
    void pref(const Line& line);
    void timescale(const Line& line);
    void relaunch(const Line& line);
    void hold(const Line& line);
    void tilt(const Line& line);
    void touch(const Line& line);
    void expect_steer(const Line& line);
    void gear(const Line& line);
    void touch_command(const Line& line);
    void ad(const Line& line);
    void analytics(const Line& line);
    void disk(const Line& line);
    void push(const Line& line);
    void autopilot(const Line& line);
    void step(const Line& line);
    void pointer(const Line& line);
    void back(const Line& line);
    void focus(const Line& line);
    void replay_only(const Line& line) const;
    bool read_replay_header(std::istream& in, std::filesystem::path& data_dir);
    void start_input();

    void expect_pref(const Line& line);
    void expect_shown(const Line& line);
    void expect_interactable(const Line& line);
    void expect_enabled(const Line& line);
    void expect_text(const Line& line);
    void expect_log(const Line& line);
    void expect_playing(const Line& line);
    void expect_volume(const Line& line);
    void expect_vibrated(const Line& line);
    void expect_fill(const Line& line);
    void expect_sprite(const Line& line);
    void expect_static(const Line& line);
    void expect_opened(const Line& line);
    void expect_active_vehicle(const Line& line);
    void expect_kinematic(const Line& line);
    void expect_moving(const Line& line);
    void expect_vehicle_at(const Line& line);
    void expect_calls(const Line& line);
    void expect_sent(const Line& line);
    void expect_field(const Line& line);

    engine::Application& app() { return session_->app(); }
    engine::Scene& scene();
    void expect(bool holds, const std::string& expected, const std::string& got);

    SceneObject* object_of(const ScenarioReference& ref);
    Component& component_on(SceneObject& o, const std::string& type);
    // The field `name` of `owner` (of type `type`), for the message when it is missing.
    const engine::TypeInfo::Field& field_of(const std::string& type, const std::string& name);
    SceneObject& object(const ScenarioToken& token);
    Component& instance_of(const std::string& type);
    Component& component(const ScenarioToken& token);
    const engine::TypeInfo& type_info(const std::string& name);
    template <class T>
    T& on(SceneObject& o, const char* what);
    static const std::string& known_key(const ScenarioToken& token);
    std::string setting_url(const ScenarioToken& token);

    void frames(long n);
    SceneObject* player_vehicle();
    void touch(const std::string& tag, bool trigger);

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
    // Recording, or playing back, what the run put into the game.
    std::unique_ptr<ReplayRecorder> recorder_;
    bool window_replay_ = false;
    std::unique_ptr<engine::InputRouter> input_;
    std::unique_ptr<engine::AdOverlayView> ad_view_;
    glm::vec2 pointer_screen_{0.0f};
};

std::span<const ScenarioRunner::Row> ScenarioRunner::commands() {
    using R = ScenarioRunner;
    static constexpr Row rows[] = {
        {"load", 1, 1, "load N", &R::load},
        {"frames", 1, 1, "frames N", &R::frames_command},
        {"wait", 1, 1, "wait S", &R::wait},
        {"call", 1, any_number, "call Type.method [ARG...]", &R::call},
        {"press", 1, 1, "press REF", &R::press},
        {"pref", 2, 2, "pref KEY N", &R::pref},
        {"timescale", 1, 1, "timescale X", &R::timescale},
        {"relaunch", 0, 0, "relaunch", &R::relaunch},
        {"hold", 2, 2, "hold gas|brake|steer V", &R::hold},
        {"tilt", 2, 2, "tilt mouse|gamepad|device V", &R::tilt},
        {"touch", 1, 1, "touch REF", &R::touch},
        {"turn", 2, 2, "turn REF DEGREES", &R::touch},
        {"lift", 1, 1, "lift REF", &R::touch},
        {"gear", 1, 1, "gear forward|reverse", &R::gear},
        {"contact", 1, 1, "contact TAG", &R::touch_command},
        {"enter", 1, 1, "enter TAG", &R::touch_command},
        {"ad", 1, 1, "ad complete|fail|native-fail|skip|close", &R::ad},
        {"analytics", 1, 1, "analytics fail", &R::analytics},
        {"disk", 1, 1, "disk full|free", &R::disk},
        {"push", 1, any_number, "push opened|received [VALUE...]", &R::push},
        {"autopilot", 0, 1, "autopilot [S]", &R::autopilot},
        {"step", 11, 11, "step SECONDS GAS BRAKE LEFT RIGHT REVERSE AXIS GAS BRAKE STEER GEAR",
         &R::step},
        {"pointer", 6, 6, "pointer press|move|release ID X Y W H", &R::pointer},
        {"back", 0, 0, "back", &R::back},
        {"focus", 0, 0, "focus", &R::focus},
    };
    return rows;
}

std::span<const ScenarioRunner::Row> ScenarioRunner::expectations() {
    using R = ScenarioRunner;
    static constexpr Row rows[] = {
        {"pref", 2, 2, "expect pref KEY N", &R::expect_pref},
        {"shown", 1, 1, "expect shown|hidden REF", &R::expect_shown},
        {"hidden", 1, 1, "expect shown|hidden REF", &R::expect_shown},
        {"interactable", 1, 1, "expect interactable|not-interactable REF", &R::expect_interactable},
        {"not-interactable", 1, 1, "expect interactable|not-interactable REF",
         &R::expect_interactable},
        {"enabled", 1, 1, "expect enabled|disabled Type", &R::expect_enabled},
        {"disabled", 1, 1, "expect enabled|disabled Type", &R::expect_enabled},
        {"text", 2, 2, "expect text REF \"TEXT\"", &R::expect_text},
        {"log", 1, 1, "expect log \"TEXT\"", &R::expect_log},
        {"playing", 1, 1, "expect playing|silent REF", &R::expect_playing},
        {"silent", 1, 1, "expect playing|silent REF", &R::expect_playing},
        {"volume", 1, 1, "expect volume X", &R::expect_volume},
        {"vibrated", 1, 1, "expect vibrated N", &R::expect_vibrated},
        {"fill", 2, 2, "expect fill REF X", &R::expect_fill},
        {"sprite", 2, 2, "expect sprite REF \"NAME\"", &R::expect_sprite},
        {"static", 2, 2, "expect static Type.field VALUE", &R::expect_static},
        {"opened", 1, 1, "expect opened|not-opened \"URL\"|SETTING", &R::expect_opened},
        {"not-opened", 1, 1, "expect opened|not-opened \"URL\"|SETTING", &R::expect_opened},
        {"active-vehicle", 1, 1, "expect active-vehicle true|false", &R::expect_active_vehicle},
        {"kinematic", 1, 1, "expect kinematic true|false", &R::expect_kinematic},
        {"moving", 1, 1, "expect moving true|false", &R::expect_moving},
        {"vehicle-at", 3, 3, "expect vehicle-at X Y Z", &R::expect_vehicle_at},
        {"events", 0, any_number, "expect events \"E1\" \"E2\" ...", &R::expect_calls},
        {"ads", 0, any_number, "expect ads \"C1\" \"C2\" ...", &R::expect_calls},
        {"sent", 1, 1, "expect sent \"E\"", &R::expect_sent},
        {"ad", 1, 1, "expect ad \"C\"", &R::expect_sent},
        {"field", 2, 2, "expect field REF:Type.field VALUE", &R::expect_field},
        {"steer", 1, 1, "expect steer X", &R::expect_steer},
    };
    return rows;
}

void ScenarioRunner::execute(const std::vector<ScenarioToken>& tokens) {
    const bool check = tokens[0].text == "expect";
    if (check && tokens.size() < 2) throw ScenarioLineError("expect what?");
    const std::size_t first_arg = check ? 2 : 1;
    const std::string& name = tokens[first_arg - 1].text;
    const auto rows = check ? expectations() : commands();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
    if (row == rows.end()) {
        throw ScenarioLineError((check ? "unknown expectation " : "unknown command ") + name);
    }
    const Line line{*row, name, std::span(tokens).subspan(first_arg)};
    if (line.args.size() < row->min_args || line.args.size() > row->max_args) bad_usage(line);
    (this->*row->action)(line);
}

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
    if (app().scene() == nullptr) throw ScenarioLineError("no scene is loaded");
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

const engine::TypeInfo& ScenarioRunner::type_info(const std::string& name) {
    const engine::TypeInfo* info = app().types().find(name);
    if (info == nullptr) throw ScenarioLineError("no such type " + name);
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
        if (live_count == 1) return *live;
    }
    if (count > 1) {
        throw ScenarioLineError("there are " + std::to_string(count) + " of " + type +
                                "; name one");
    }
    return *found;
}

SceneObject* ScenarioRunner::object_of(const ScenarioReference& ref) {
    if (ref.by_name) {
        SceneObject* o = scene().find_by_name(ref.field);
        if (o == nullptr) throw ScenarioLineError("no active object named " + quote(ref.field));
        return o;
    }
    if (ref.field.empty()) {
        throw ScenarioLineError("a reference to an object needs a field: " + ref.type);
    }
    Component& owner = instance_of(ref.type);
    const engine::TypeInfo::Field* field = type_info(ref.type).find_field(ref.field);
    if (field == nullptr) throw ScenarioLineError("no field " + ref.type + "." + ref.field);
    SceneObject* o = nullptr;
    if (ref.index) {
        const std::size_t size = field->size(owner);
        if (*ref.index >= size) {
            throw ScenarioLineError(ref.type + "." + ref.field + " has " + std::to_string(size) +
                                    " elements, no [" + std::to_string(*ref.index) + "]");
        }
        o = field->at(owner, *ref.index);
    } else {
        o = field->object(owner);
    }
    if (o == nullptr) throw ScenarioLineError(ref.type + "." + ref.field + " holds no object");
    for (std::size_t c : ref.children) {
        SceneObject* child = o->child(c);
        if (child == nullptr) {
            throw ScenarioLineError(o->name() + " has no child " + std::to_string(c));
        }
        o = child;
    }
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
    if (!ref.component_type.empty() && ref.component_field.empty()) {
        throw ScenarioLineError("an object was expected: " + token.text);
    }
    return *object_of(ref);
}

Component& ScenarioRunner::component(const ScenarioToken& token) {
    const ScenarioReference ref = ScenarioReference::parse(token);
    if (ref.component_type.empty()) {
        if (!ref.field.empty()) throw ScenarioLineError("a component was expected: " + token.text);
        return instance_of(ref.type);
    }
    if (!ref.component_field.empty()) {
        throw ScenarioLineError("a component was expected: " + token.text);
    }
    return component_on(*object_of(ref), ref.component_type);
}

template <class T>
T& ScenarioRunner::on(SceneObject& o, const char* what) {
    T* c = o.get_component<T>();
    if (c == nullptr) throw ScenarioLineError(o.name() + " has no " + what);
    return *c;
}

const std::string& ScenarioRunner::known_key(const ScenarioToken& token) {
    if (!keys::is_known(token.text)) throw ScenarioLineError("unknown pref key " + token.text);
    return token.text;
}

void ScenarioRunner::frames(long n) {
    for (long i = 0; i < n; ++i) app().frame(engine::Application::headless_frame_seconds);
}

// The vehicle in use: the one active car tagged "Player"; when none is active (an attempt
// ended), the one the game manager's `car` names, which the vehicle chooser keeps.
SceneObject* ScenarioRunner::player_vehicle() {
    if (SceneObject* car = scene().find_by_tag("Player")) return car;
    if (const engine::TypeInfo* gm = app().types().find("Gamemng"); gm && gm->current) {
        if (Component* owner = gm->current()) {
            if (const auto* field = gm->find_field("car")) {
                if (SceneObject* car = field->object(*owner)) return car;
            }
        }
    }
    SceneObject* car = scene().find_by_tag("Player", true);
    if (car == nullptr) throw ScenarioLineError("there is no object tagged \"Player\"");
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
        if (other == nullptr) {
            throw ScenarioLineError("no active object tagged " + quote(tag) + " is shown");
        }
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

void ScenarioRunner::load(const Line& line) {
    const auto n = ScenarioToken::to_int(line.args[0].text);
    if (!n) throw ScenarioLineError("load needs a build index");
    if (!app().has_scene(static_cast<int>(*n))) {
        throw ScenarioLineError("no scene has build index " + std::to_string(*n));
    }
    app().load_scene(static_cast<int>(*n));
}

void ScenarioRunner::frames_command(const Line& line) {
    const auto n = ScenarioToken::to_int(line.args[0].text);
    if (!n || *n < 0) throw ScenarioLineError("frames needs a count");
    if (*n > max_frames) {
        throw ScenarioLineError("frames " + std::to_string(*n) + " is more than the " +
                                std::to_string(max_frames) + " a line may run");
    }
    frames(*n);
}

void ScenarioRunner::wait(const Line& line) {
    const auto s = ScenarioToken::to_number(line.args[0].text);
    if (!s || *s < 0) throw ScenarioLineError("wait needs seconds");
    if (*s > max_wait_seconds) {
        throw ScenarioLineError("wait " + format_number(*s) + " is more than the " +
                                format_number(max_wait_seconds) + " seconds a line may run");
    }
    // The margin keeps a whole number of frames from rounding up to one more.
    frames(static_cast<long>(std::ceil(*s / engine::Application::headless_frame_seconds - 1e-6)));
}

void ScenarioRunner::call(const Line& line) {
    const std::string& target = line.args[0].text;
    const auto dot = target.rfind('.');
    const auto colon = target.find(':');
    if (dot == std::string::npos || (colon != std::string::npos && dot < colon)) {
        throw ScenarioLineError("call needs Type.method or REF:Type.method");
    }
    const std::string method = target.substr(dot + 1);
    const ScenarioToken owner{target.substr(0, dot), false};
    Component& c = component(owner);
    const ScenarioReference ref = ScenarioReference::parse(owner);
    const std::string type = ref.component_type.empty() ? ref.type : ref.component_type;
    const engine::TypeInfo::Method* m = type_info(type).find_method(method);
    if (m == nullptr) throw ScenarioLineError("no handler " + type + "." + method);
    std::vector<engine::ScriptArg> args;
    for (const ScenarioToken& arg : line.args.subspan(1)) {
        const auto v = arg.quoted ? std::nullopt : ScenarioToken::to_int(arg.text);
        if (v) {
            args.emplace_back(*v);
        } else {
            args.emplace_back(arg.text);
        }
    }
    std::string error;
    if (!(*m)(c, args, error)) throw ScenarioLineError(type + "." + method + " " + error);
}

void ScenarioRunner::press(const Line& line) {
    SceneObject& o = object(line.args[0]);
    auto& b = on<engine::Button>(o, "button");
    if (!o.active_in_hierarchy()) throw ScenarioLineError(o.name() + " is hidden");
    if (!b.interactable || !b.enabled()) throw ScenarioLineError(o.name() + " is not interactable");
    b.click();
}

void ScenarioRunner::pref(const Line& line) {
    const std::string& key = known_key(line.args[0]);
    const auto v = ScenarioToken::to_int(line.args[1].text);
    if (!v) throw ScenarioLineError("pref needs an integer value");
    app().prefs().set(key, static_cast<int>(*v));
}

void ScenarioRunner::timescale(const Line& line) {
    const auto v = ScenarioToken::to_number(line.args[0].text);
    if (!v || *v < 0) throw ScenarioLineError("timescale needs a number of at least 0");
    app().time().set_time_scale(static_cast<float>(*v));
}

void ScenarioRunner::relaunch(const Line&) {
    collect_calls();
    input_->release_all();
    ad_view_.reset();
    session_->relaunch();
    start_input();
    if (recorder_) recorder_->follow(app());
    log_position_ = 0;
    events_seen_ = 0;
    ad_calls_seen_ = 0;
}

void ScenarioRunner::hold(const Line& line) {
    const std::string& input = line.args[0].text;
    const auto v = ScenarioToken::to_number(line.args[1].text);
    engine::DrivingKeys& keys = app().driving_keys();
    if (!v) throw ScenarioLineError("hold needs a number");
    if (input == "gas" || input == "brake") {
        if (*v < 0 || *v > 1) throw ScenarioLineError("hold " + input + " takes 0 to 1");
        (input == "gas" ? keys.gas_level : keys.brake_level) = static_cast<float>(*v);
    } else if (input == "steer") {
        if (*v < -1 || *v > 1) throw ScenarioLineError("hold steer takes -1 to 1");
        keys.steer_level = static_cast<float>(*v);
    } else {
        bad_usage(line);
    }
}

void ScenarioRunner::tilt(const Line& line) {
    const std::string& source = line.args[0].text;
    const auto v = ScenarioToken::to_number(line.args[1].text);
    if (!v) throw ScenarioLineError("tilt needs a number");
    engine::DrivingKeys& keys = app().driving_keys();
    const float value = static_cast<float>(*v);
    if (source == "mouse") {
        if (*v < 0 || *v > 1) throw ScenarioLineError("tilt mouse takes 0 to 1 of the width");
        keys.tilt_source = engine::TiltSource::mouse;
        keys.steer_axis = engine::TiltSteering::from_mouse(value, 1.0f);
    } else if (source == "gamepad" || source == "device") {
        // Held upright and rolled clockwise by `value` degrees, as the sensor would read it.
        const float roll = glm::radians(value);
        const glm::vec3 reading(-std::sin(roll) * 9.81f, std::cos(roll) * 9.81f, 0.0f);
        keys.tilt_source =
            source == "device" ? engine::TiltSource::device : engine::TiltSource::gamepad;
        keys.steer_axis = engine::TiltSteering::from_gravity(reading);
    } else {
        bad_usage(line);
    }
}

void ScenarioRunner::touch(const Line& line) {
    SceneObject& o = object(line.args[0]);
    if (line.name != "lift" && !o.active_in_hierarchy()) {
        throw ScenarioLineError(o.name() + " is hidden");
    }
    if (auto* wheel = o.get_component<engine::SteeringWheelControl>()) {
        if (line.name == "lift") {
            wheel->release();
        } else if (line.name == "turn") {
            const auto v = ScenarioToken::to_number(line.args[1].text);
            if (!v) throw ScenarioLineError("turn needs a number of degrees");
            wheel->turn_to(static_cast<float>(*v));
        } else {
            wheel->held = true;
        }
        return;
    }
    if (line.name == "turn") throw ScenarioLineError(o.name() + " has no steering wheel");
    auto& b = on<engine::Button>(o, "button or steering wheel");
    b.pressed = line.name == "touch";
}

void ScenarioRunner::gear(const Line& line) {
    auto& car = on<engine::VehicleController>(*player_vehicle(), "vehicle controller");
    if (line.args[0].text == "forward") {
        car.shift_forward();
    } else if (line.args[0].text == "reverse") {
        car.shift_reverse();
    } else {
        bad_usage(line);
    }
}

void ScenarioRunner::autopilot(const Line& line) {
    double seconds = max_wait_seconds;
    if (!line.args.empty()) {
        const auto s = ScenarioToken::to_number(line.args[0].text);
        if (!s || *s < 0 || *s > max_wait_seconds) {
            throw ScenarioLineError("autopilot takes 0 to " + format_number(max_wait_seconds) +
                                    " seconds");
        }
        seconds = *s;
    }
    std::string error;
    auto driver = CourseDriver::on_shown_course(app(), error);
    if (!driver) throw ScenarioLineError("autopilot: " + error);
    const auto frames =
        static_cast<long>(std::ceil(seconds / engine::Application::headless_frame_seconds - 1e-6));
    for (long i = 0; i < frames && !driver->done(); ++i) {
        driver->step(engine::Application::headless_frame_seconds);
    }
    driver->release();
}

void ScenarioRunner::touch_command(const Line& line) {
    touch(line.args[0].text, line.name == "enter");
}

void ScenarioRunner::ad(const Line& line) {
    const std::string& what = line.args[0].text;
    if (what == "complete") {
        session_->ads().complete_video();
    } else if (what == "fail") {
        session_->ads().fail_next_call();
    } else if (what == "native-fail") {
        session_->ads().report_native_failure();
    } else if (what == "skip") {
        session_->ads().skip_video();
    } else if (what == "close") {
        // The player closes whatever advert is up, as its close button would.
        session_->ads().tap_close();
    } else {
        bad_usage(line);
    }
}

void ScenarioRunner::analytics(const Line& line) {
    if (line.args[0].text != "fail") bad_usage(line);
    session_->analytics().fail_next_event();
}

void ScenarioRunner::disk(const Line& line) {
    const std::string& state = line.args[0].text;
    if (state != "full" && state != "free") bad_usage(line);
    session_->app().prefs().refuse_writes(state == "full");
}

void ScenarioRunner::push(const Line& line) {
    const std::string& how = line.args[0].text;
    if (how != "opened" && how != "received") bad_usage(line);
    std::vector<std::string> values;
    for (const ScenarioToken& value : line.args.subspan(1)) values.push_back(value.text);
    session_->analytics().deliver_push(how == "opened", std::move(values));
}

// The window's input as a replay has it: pointer events reach the UI and the adverts
// through the same router, and a window's videos end by their own countdown.
void ScenarioRunner::start_input() {
    if (!input_) input_ = std::make_unique<engine::InputRouter>();
    ad_view_ = std::make_unique<engine::AdOverlayView>(session_->ads());
    input_->overlay_tap = [this](glm::vec2 p, bool down) {
        return ad_view_->tap(p, down, pointer_screen_);
    };
    if (window_replay_) session_->ads().set_videos_end_by_themselves(true);
}

void ScenarioRunner::replay_only(const Line& line) const {
    if (!options_.replay) throw ScenarioLineError(line.name + " is only read from a replay");
}

void ScenarioRunner::step(const Line& line) {
    replay_only(line);
    double v[11];
    for (std::size_t i = 0; i < 11; ++i) {
        const auto n = ScenarioToken::to_number(line.args[i].text);
        if (!n || std::abs(*n) > 1e6) bad_usage(line);
        v[i] = *n;
    }
    if (v[0] < 0 || v[0] > 10) throw ScenarioLineError("a step lasts 0 to 10 seconds");
    engine::DrivingKeys& k = app().driving_keys();
    k.gas = v[1] != 0;
    k.brake = v[2] != 0;
    k.left = v[3] != 0;
    k.right = v[4] != 0;
    k.reverse = v[5] != 0;
    k.steer_axis = static_cast<float>(v[6]);
    k.gas_level = static_cast<float>(v[7]);
    k.brake_level = static_cast<float>(v[8]);
    k.steer_level = static_cast<float>(v[9]);
    // The autopilot shifts the car itself between frames; the gear it left is recorded.
    SceneObject* car = app().scene() ? app().scene()->find_by_tag("Player", true) : nullptr;
    if (car != nullptr) {
        if (auto* controller = car->get_component<engine::VehicleController>();
            controller != nullptr && controller->in_reverse() != (v[10] != 0)) {
            v[10] != 0 ? controller->shift_reverse() : controller->shift_forward();
        }
    }
    // What is held belongs to the scene about to be replaced, as in the window.
    if (app().load_pending()) input_->release_all();
    app().frame(static_cast<float>(v[0]));
    input_->forget_missing(app().scene());
}

void ScenarioRunner::pointer(const Line& line) {
    replay_only(line);
    const std::string& what = line.args[0].text;
    const auto id = ScenarioToken::to_int(line.args[1].text);
    double v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto n = ScenarioToken::to_number(line.args[2 + i].text);
        if (!n || std::abs(*n) > 1e6) bad_usage(line);
        v[i] = *n;
    }
    if (!id) bad_usage(line);
    const glm::vec2 point(static_cast<float>(v[0]), static_cast<float>(v[1]));
    const glm::vec2 screen(static_cast<float>(v[2]), static_cast<float>(v[3]));
    pointer_screen_ = screen;
    if (what == "press") {
        input_->press(*id, point, app().scene(), screen);
    } else if (what == "move") {
        input_->move(*id, point, app().scene(), screen);
    } else if (what == "release") {
        input_->release(*id, point, app().scene(), screen);
    } else {
        bad_usage(line);
    }
}

void ScenarioRunner::back(const Line& line) {
    replay_only(line);
    game_back_key();
}

void ScenarioRunner::focus(const Line& line) {
    replay_only(line);
    input_->release_all();
    game_focus_lost();
}

// Reads the lines a replay starts with and lays out its data folder; false, with the error
// printed, when the file is no replay of this game.
bool ScenarioRunner::read_replay_header(std::istream& in, std::filesystem::path& data_dir) {
    auto fail = [&](const std::string& why) {
        out_ << file_ << ":" << line_ << ": error: " << why << "\n";
        return false;
    };
    std::string text;
    ++line_;
    if (!std::getline(in, text) || text != ReplayRecorder::magic) {
        return fail("not a replay of this game (it starts with \"" +
                    std::string(ReplayRecorder::magic) + "\")");
    }
    for (const std::string_view field : {"version", "seed", "mode", "settings"}) {
        ++line_;
        if (!std::getline(in, text) || text.rfind(std::string(field) + " ", 0) != 0) {
            return fail("the replay needs a " + std::string(field) + " line here");
        }
        const std::string value = text.substr(field.size() + 1);
        if (field == "version" && value != CONEDRIVE_VERSION) {
            return fail("the replay was recorded with version " + engine::printable(value, 40) +
                        ", this game is " + CONEDRIVE_VERSION);
        }
        if (field == "seed") {
            const auto seed = ScenarioToken::to_int(value);
            if (!seed || *seed < 0) return fail("the replay's seed is not a whole number");
            options_.seed = static_cast<std::uint64_t>(*seed);
        }
        if (field == "mode") {
            if (value != "window" && value != "script") return fail("mode is window or script");
            window_replay_ = value == "window";
        }
        if (field == "settings") {
            std::ofstream settings(data_dir / engine::Settings::file_name);
            settings << value << "\n";
            if (!settings) return fail("cannot lay out the replay's data folder");
        }
    }
    return true;
}

void ScenarioRunner::expect_pref(const Line& line) {
    const std::string& key = known_key(line.args[0]);
    const std::string& want = line.args[1].text;
    const auto v = ScenarioToken::to_int(want);
    if (!v) throw ScenarioLineError("expect pref needs an integer");
    const int got = app().prefs().get(key);
    expect(got == *v, "pref " + key + " " + want, std::to_string(got));
}

void ScenarioRunner::expect_shown(const Line& line) {
    SceneObject& o = object(line.args[0]);
    const bool want = line.name == "shown";
    expect(o.active_self() == want, line.args[0].text + " " + line.name,
           o.active_self() ? "shown" : "hidden");
}

void ScenarioRunner::expect_interactable(const Line& line) {
    auto& b = on<engine::Button>(object(line.args[0]), "button");
    const bool want = line.name == "interactable";
    expect(b.interactable == want, line.args[0].text + " " + line.name,
           b.interactable ? "interactable" : "not-interactable");
}

void ScenarioRunner::expect_enabled(const Line& line) {
    Component& c = component(line.args[0]);
    const bool want = line.name == "enabled";
    expect(c.enabled() == want, line.args[0].text + " " + line.name,
           c.enabled() ? "enabled" : "disabled");
}

void ScenarioRunner::expect_text(const Line& line) {
    auto& label = on<engine::TextLabel>(object(line.args[0]), "text label");
    const std::string& want = line.args[1].text;
    expect(label.text == want, "text " + quote(want), quote(label.text));
}

void ScenarioRunner::expect_log(const Line& line) {
    const std::string& want = line.args[0].text;
    const auto& lines = app().log().lines();
    bool found = false;
    for (std::size_t i = log_position_; i < lines.size(); ++i) {
        if (lines[i].text == want) {
            log_position_ = i + 1;
            found = true;
            break;
        }
    }
    expect(found, "log " + quote(want),
           lines.size() > log_position_ ? "last line " + quote(lines.back().text) : "no new line");
}

void ScenarioRunner::expect_playing(const Line& line) {
    SceneObject& o = object(line.args[0]);
    // An effect plays as a sound does.
    const auto* effect = o.get_component<engine::ParticleSystem>();
    const bool playing = effect != nullptr && o.get_component<engine::AudioSource>() == nullptr
                             ? effect->is_playing()
                             : on<engine::AudioSource>(o, "audio source").is_playing();
    const bool want = line.name == "playing";
    expect(playing == want, line.args[0].text + " " + line.name, playing ? "playing" : "silent");
}

void ScenarioRunner::expect_volume(const Line& line) {
    const auto v = ScenarioToken::to_number(line.args[0].text);
    if (!v) throw ScenarioLineError("expect volume needs a number");
    const float got = app().audio().master_volume();
    expect(std::abs(got - *v) < 1e-4, "volume " + line.args[0].text, format_number(got));
}

void ScenarioRunner::expect_vibrated(const Line& line) {
    const auto v = ScenarioToken::to_int(line.args[0].text);
    if (!v) throw ScenarioLineError("expect vibrated needs a count");
    const int got = app().handset().vibrations();
    expect(got == *v, "vibrated " + line.args[0].text, std::to_string(got));
}

void ScenarioRunner::expect_fill(const Line& line) {
    auto& image = on<engine::Image>(object(line.args[0]), "image");
    const auto v = ScenarioToken::to_number(line.args[1].text);
    if (!v) throw ScenarioLineError("expect fill needs a number");
    expect(std::abs(image.fill_amount - *v) <= 0.01, "fill " + line.args[1].text,
           format_number(image.fill_amount));
}

void ScenarioRunner::expect_sprite(const Line& line) {
    SceneObject& o = object(line.args[0]);
    const std::string& got = on<engine::Image>(o, "image").sprite;
    expect(got == line.args[1].text, "sprite " + quote(line.args[1].text), quote(got));
}

void ScenarioRunner::expect_static(const Line& line) {
    const std::string& target = line.args[0].text;
    const std::string& value = line.args[1].text;
    const auto dot = target.find('.');
    if (dot == std::string::npos) throw ScenarioLineError("expect static needs Type.field");
    const auto got = type_info(target.substr(0, dot)).read_static(target.substr(dot + 1));
    if (!got) throw ScenarioLineError("no class-wide field " + target);
    long want = 0;
    if (value == "true") {
        want = 1;
    } else if (value == "false") {
        want = 0;
    } else if (const auto v = ScenarioToken::to_int(value)) {
        want = *v;
    } else {
        throw ScenarioLineError("expect static needs true, false or an integer");
    }
    expect(*got == want, target + " " + value, std::to_string(*got));
}

// An unquoted word names a link of settings.json, by its key there or as "<what>_url".
std::string ScenarioRunner::setting_url(const ScenarioToken& token) {
    if (token.quoted) return token.text;
    const engine::Settings& settings = app().settings();
    const std::string& name = token.text;
    if (name == "store_page" || name == "store_url") return settings.store_page_url;
    if (name == "developer_page" || name == "developer_url") return settings.developer_page_url;
    if (name == "privacy_policy" || name == "privacy_url") return settings.privacy_policy_url;
    throw ScenarioLineError("no link setting " + token.text +
                            " (store_page, developer_page, privacy_policy)");
}

void ScenarioRunner::expect_opened(const Line& line) {
    const std::string want_url = setting_url(line.args[0]);
    bool opened = false;
    for (const auto& url : app().links().opened()) opened = opened || url == want_url;
    const bool want = line.name == "opened";
    expect(opened == want, line.name + " " + quote(want_url), opened ? "opened" : "not opened");
}

void ScenarioRunner::expect_active_vehicle(const Line& line) {
    SceneObject* car = player_vehicle();
    const bool want = line.args[0].text == "true";
    expect(car->active_self() == want, "active-vehicle " + line.args[0].text,
           car->active_self() ? "true" : "false");
}

void ScenarioRunner::expect_kinematic(const Line& line) {
    auto& body = on<engine::RigidBody>(*player_vehicle(), "rigid body");
    expect(body.is_kinematic() == (line.args[0].text == "true"), "kinematic " + line.args[0].text,
           body.is_kinematic() ? "true" : "false");
}

void ScenarioRunner::expect_moving(const Line& line) {
    auto& car = on<engine::VehicleController>(*player_vehicle(), "vehicle controller");
    const float kmh = std::abs(car.speed);
    const bool moving = kmh > 1.0f;
    expect(moving == (line.args[0].text == "true"), "moving " + line.args[0].text,
           std::string(moving ? "true" : "false") + " at " + format_number(kmh) + " km/h");
}

void ScenarioRunner::expect_vehicle_at(const Line& line) {
    const auto& a = line.args;
    const auto x = ScenarioToken::to_number(a[0].text);
    const auto y = ScenarioToken::to_number(a[1].text);
    const auto z = ScenarioToken::to_number(a[2].text);
    if (!x || !y || !z) throw ScenarioLineError("expect vehicle-at needs three numbers");
    const glm::vec3 p = player_vehicle()->transform().position();
    const bool near =
        std::abs(p.x - *x) <= 0.05 && std::abs(p.y - *y) <= 0.05 && std::abs(p.z - *z) <= 0.05;
    expect(near, "vehicle-at " + a[0].text + " " + a[1].text + " " + a[2].text,
           format_number(p.x) + " " + format_number(p.y) + " " + format_number(p.z));
}

void ScenarioRunner::expect_calls(const Line& line) {
    collect_calls();
    std::vector<std::string> want;
    for (const ScenarioToken& item : line.args) want.push_back(item.text);
    auto& got = line.name == "events" ? events_ : ad_calls_;
    expect(got == want, line.name + " " + joined(want), joined(got));
    got.clear();
}

void ScenarioRunner::expect_sent(const Line& line) {
    collect_calls();
    const std::string& want = line.args[0].text;
    const auto& got = line.name == "sent" ? events_ : ad_calls_;
    const bool sent = std::find(got.begin(), got.end(), want) != got.end();
    expect(sent, line.name + " " + quote(want), joined(got));
}

void ScenarioRunner::expect_steer(const Line& line) {
    const auto want = ScenarioToken::to_number(line.args[0].text);
    if (!want) throw ScenarioLineError("expect steer needs a number");
    auto& car = on<engine::VehicleController>(*player_vehicle(), "vehicle controller");
    expect(std::abs(car.steer_input - *want) <= 0.01, "steer " + line.args[0].text,
           std::to_string(car.steer_input));
}

void ScenarioRunner::expect_field(const Line& line) {
    const ScenarioToken& target = line.args[0];
    const ScenarioReference ref = ScenarioReference::parse(target);
    if (ref.component_type.empty() || ref.component_field.empty() || ref.component_index) {
        throw ScenarioLineError("expect field needs REF:Type.field");
    }
    Component& c =
        component_on(*object_of(ScenarioReference{
                         ref.type, ref.field, ref.index, ref.children, "", "", {}, false}),
                     ref.component_type);
    const engine::TypeInfo::Field& field = field_of(ref.component_type, ref.component_field);
    const std::string& want = line.args[1].text;
    if (const std::optional<long> got = field.value(c)) {
        long v = 0;
        if (want == "true") {
            v = 1;
        } else if (want == "false") {
            v = 0;
        } else if (const auto n = ScenarioToken::to_int(want)) {
            v = *n;
        } else {
            throw ScenarioLineError("expect field needs true, false or an integer for " +
                                    target.text);
        }
        expect(*got == v, "field " + target.text + " " + want, std::to_string(*got));
        return;
    }
    SceneObject* held = field.object(c);
    SceneObject& wanted = object(line.args[1]);
    expect(held == &wanted, "field " + target.text + " " + want,
           held ? held->name() : std::string("no object"));
}

int ScenarioRunner::run() {
    file_ = options_.script.string();
    std::string read_error;
    const auto script = engine::read_text_file(options_.script, read_error);
    if (!script) {
        out_ << file_ << ": error: the scenario file " << read_error << "\n";
        return 2;
    }
    std::istringstream in(*script);
    std::filesystem::path data_dir = options_.replay ? std::filesystem::path() : options_.data_dir;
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
        if (options_.replay && !read_replay_header(in, data_dir)) throw ReplayHeaderError();
        session_ = std::make_unique<GameSession>(SessionOptions{data_dir,
                                                                options_.seed,
                                                                options_.headless,
                                                                options_.verbose,
                                                                {},
                                                                options_.report_writes});
        start_input();
        if (!options_.record.empty()) {
            std::string error;
            recorder_ = ReplayRecorder::create(options_.record, error);
            if (!recorder_) throw SessionError(error);
            recorder_->begin(app(), options_.seed, ReplayRecorder::Mode::script);
        }
        std::string text;
        while (std::getline(in, text)) {
            ++line_;
            const auto tokens = ScenarioToken::split(text);
            if (tokens.empty()) continue;
            if (recorder_ && recorded(tokens[0].text)) recorder_->command(text);
            execute(tokens);
        }
        if (options_.after) code = options_.after(*session_);
        if (recorder_) {
            std::string error;
            if (!recorder_->finish(error)) throw SessionError(error);
        }
        if (options_.replay || recorder_) out_ << state_line(app()) << "\n";
    } catch (const ScenarioLineError& e) {
        out_ << file_ << ":" << line_ << ": error: " << engine::printable(e.what(), 600) << "\n";
        code = 2;
    } catch (const SessionError& e) {
        out_ << file_ << ": error: " << e.what() << "\n";
        code = 2;
    } catch (const ReplayHeaderError&) {
        code = 2;
    }
    ad_view_.reset();
    session_.reset();
    recorder_.reset();
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
    }
    if (options_.replay) return code;
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    if (code != 0) return code;
    return failed_ > 0 ? 1 : 0;
}

}  // namespace

int run_scenario(const ScenarioOptions& options, std::ostream& out) {
    return ScenarioRunner(options, out).run();
}
