// The runner's commands: each puts a line's words into the game.
#include "app/scenario_runner_detail.hpp"

#include <sqlite3.h>

#include <functional>

#include "driving/tags.hpp"

namespace scenario_detail {

// Each row ties a word to its smallest and largest argument count, its usage text and its method.
// Some words share a method, which tells them apart by the line's name: touch, turn and lift go to
// one, contact and enter to another. Finer rules, such as relaunch refusing a single argument, are
// left to the methods.
std::span<const ScenarioRunner::Row> ScenarioRunner::commands() {
    using R = ScenarioRunner;
    // Static storage keeps the rows alive after the return; the span only points at them.
    static constexpr Row rows[] = {
        {"load", 1, 1, "load N", &R::load},
        {"frames", 1, 1, "frames N", &R::frames_command},
        {"wait", 1, 1, "wait S", &R::wait},
        {"call", 1, any_number, "call Type.method [ARG...]", &R::call},
        {"press", 1, 1, "press REF", &R::press},
        {"pref", 2, 2, "pref KEY N", &R::pref},
        {"timescale", 1, 1, "timescale X", &R::timescale},
        {"seed", 1, 1, "seed N", &R::seed},
        {"relaunch", 0, 2, "relaunch [bad-row KEY]", &R::relaunch},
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

// Each frame lasts the same fixed time, so the game time a script covers does not depend on the
// speed of the machine.
void ScenarioRunner::frames(long n) {
    for (long i = 0; i < n; ++i) {
        app().frame(engine::Application::headless_frame_seconds);
        shown();
    }
}

// The player vehicle touches an object with `tag`: for "Finish" the first obstacle of the
// level being shown, for "Respawn" its finish zone, for "tutorial" a tutorial zone, and for
// any other tag a plain object made for the purpose.
void ScenarioRunner::touch(const std::string& tag, bool trigger) {
    SceneObject* car = player_vehicle();
    SceneObject* other = nullptr;
    if (tag == tags::obstacle || tag == tags::finish_zone || tag == tags::tutorial_zone) {
        // These three tags must name something the scene already has, so a contact with one that
        // is absent is an error and not a made-up object.
        other = scene().find_by_tag(tag);
        if (other == nullptr) {
            throw ScenarioLineError("no active object tagged " + quote(tag) + " is shown");
        }
    } else {
        // The name lets a later contact find the same object again: the first `contact Foo` makes
        // "scenario Foo" and the second reuses it.
        const std::string name = "scenario " + tag;
        other = scene().find_by_name(name);
        if (other == nullptr) {
            other = &scene().create_object(name);
            other->set_tag(tag);
        }
    }
    // Each side's contact names the other side: the car's holds the object and the object's holds
    // the car.
    engine::Contact for_car{other};
    engine::Contact for_other{car};
    // The car's own position stands in for the point of contact on both sides, so handlers get a
    // point near the car wherever the object is.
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
    // Asked first, so a wrong index is reported as an error of this line before any load is tried.
    if (!app().has_scene(static_cast<int>(*n))) {
        throw ScenarioLineError("no scene has build index " + std::to_string(*n));
    }
    app().load_scene(static_cast<int>(*n));
}

void ScenarioRunner::frames_command(const Line& line) {
    const auto n = ScenarioToken::to_int(line.args[0].text);
    if (!n || *n < 0) throw ScenarioLineError("frames needs a count");
    // The limit stops a mistyped count from keeping the run busy for a very long time.
    if (*n > max_frames) {
        throw ScenarioLineError("frames " + std::to_string(*n) + " is more than the " +
                                std::to_string(max_frames) + " a line may run");
    }
    frames(*n);
}

// Seconds become whole frames, rounded up, so at least the time asked for passes. If a frame took
// 0.02 s, `wait 0.05` would be 2.5 frames and run 3.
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

// Splits the target at its last dot: `Door.open` gives the owner Door and the method open, and
// `REF:Door.open` gives the owner REF:Door. The owner finds the component, its type finds the
// handler, and the remaining words become the arguments.
void ScenarioRunner::call(const Line& line) {
    const std::string& target = line.args[0].text;
    const auto dot = target.rfind('.');
    const auto colon = target.find(':');
    // A last dot before the colon belongs to the reference, as in `a.b:Door`, so no method has
    // been named.
    if (dot == std::string::npos || (colon != std::string::npos && dot < colon)) {
        throw ScenarioLineError("call needs Type.method or REF:Type.method");
    }
    const std::string method = target.substr(dot + 1);
    const ScenarioToken owner{target.substr(0, dot), false};
    Component& c = component(owner);
    const ScenarioReference ref = ScenarioReference::parse(owner);
    // In the form with a colon the type is the part after it; in the plain form the owner itself
    // is the type.
    const std::string type = ref.component_type.empty() ? ref.type : ref.component_type;
    const engine::TypeInfo::Method* m = type_info(type).find_method(method);
    if (m == nullptr) throw ScenarioLineError("no handler " + type + "." + method);
    std::vector<engine::ScriptArg> args;
    for (const ScenarioToken& arg : line.args.subspan(1)) {
        // Quotes force text: 5 is passed as an integer, "5" as a string.
        const auto v = arg.quoted ? std::nullopt : ScenarioToken::to_int(arg.text);
        if (v) {
            args.emplace_back(*v);
        } else {
            args.emplace_back(arg.text);
        }
    }
    std::string error;
    // The handler itself judges the arguments and gives its reason in `error`, which is put after
    // the method's name.
    if (!(*m)(c, args, error)) throw ScenarioLineError(type + "." + method + " " + error);
}

void ScenarioRunner::press(const Line& line) {
    SceneObject& o = object(line.args[0]);
    auto& b = on<engine::Button>(o, "button");
    // Looks at the parents too, so a button inside a hidden panel cannot be pressed even if it is
    // switched on itself.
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

void ScenarioRunner::seed(const Line& line) {
    const auto v = ScenarioToken::to_int(line.args[0].text);
    // The seed is turned into an unsigned number below, where a negative one would become a huge
    // value.
    if (!v || *v < 0) throw ScenarioLineError("seed needs a whole number");
    app().random().reseed(static_cast<std::uint64_t>(*v));
}

void ScenarioRunner::relaunch(const Line& line) {
    // The table lets through zero to two words, so a lone `bad-row` or another first word has to
    // be caught here.
    if (!line.args.empty() && (line.args.size() != 2 || line.args[0].text != "bad-row")) {
        bad_usage(line);
    }
    // The old session's calls are gathered while it still exists; the counters that go back to 0
    // at the end could not find them afterwards.
    collect_calls();
    // Input, advert view and window are let go before the application they work with is replaced.
    // Input, and the window if there was one, are set up again after the relaunch.
    input_->release_all();
    ad_view_.reset();
    // The window goes with the application it drew, as a player's relaunch would have it.
    const bool windowed = window_ != nullptr;
    if (windowed) window_->finish();
    window_.reset();
    // Stays empty for a plain relaunch; otherwise it carries the change to the store file that the
    // session is to make during the relaunch.
    std::function<void()> spoil;
    if (!line.args.empty()) {
        // One value no int holds, written as another program would.
        spoil = [file = app().prefs().file(), key = line.args[1].text] {
            // The value written, 9999999999, is above the largest 32-bit int, 2147483647, though
            // SQLite stores it without complaint. The closure holds its own copies of the path and
            // the key, so it does not need the old application when it runs.
            sqlite3* db = nullptr;
            sqlite3_stmt* update = nullptr;
            if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_prepare_v2(db, "UPDATE prefs SET value = 9999999999 WHERE key = ?1", -1,
                                   &update, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(update, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(update);
            }
            // Both calls accept null, and SQLite wants a handle closed even after a failed open,
            // so they run however far the steps above got.
            sqlite3_finalize(update);
            sqlite3_close(db);
        };
    }
    session_->relaunch(spoil);
    start_input();
    if (windowed) open_window();
    // The observer was set on the old application, so recording would stop here without this.
    if (recorder_) recorder_->follow(app());
    // Positions in the old log and call lists mean nothing in the new session, so reading starts
    // again from the beginning.
    log_position_ = 0;
    events_seen_ = 0;
    ad_calls_seen_ = 0;
}

// Sets the analogue levels and leaves the on/off keys as they are. The range is checked on the
// number as typed, before it is narrowed to float.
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
        // The width is passed as 1, so the value is already the fraction across it: 0.5 is the
        // middle.
        keys.steer_axis = engine::TiltSteering::from_mouse(value, 1.0f);
    } else if (source == "gamepad" || source == "device") {
        // Held upright and rolled clockwise by `value` degrees, as the sensor would read it.
        const float roll = glm::radians(value);
        // At 0 degrees the reading is (0, 9.81, 0); at 30 it is about (-4.9, 8.5, 0); at 90
        // gravity lies wholly along negative x.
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
    // A lift is allowed on a hidden object, so a control that vanished while held can still be let
    // go.
    if (line.name != "lift" && !o.active_in_hierarchy()) {
        throw ScenarioLineError(o.name() + " is hidden");
    }
    // The wheel is looked for first, so an object with both a wheel and a button is treated as a
    // wheel.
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
    // Only touch and lift get this far, so anything but touch means released. This sets the held
    // state and does not click; press does that.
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

// Drives until the course is done or the time is up, whichever comes first; without an argument
// the time is the longest a line may wait. Running out of time is no error here, so a script has
// to check the outcome with its own expectations.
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
    // The driver is asked before each step, so `autopilot 0` takes no step at all.
    for (long i = 0; i < frames && !driver->done(); ++i) {
        driver->step(engine::Application::headless_frame_seconds);
        shown();
    }
    // Runs after either ending of the loop, so the driver lets go even when time ran out in the
    // middle of the course.
    driver->release();
}

void ScenarioRunner::touch_command(const Line& line) {
    // `enter` delivers a trigger contact, `contact` an ordinary one.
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
    // This relies on bad_usage not returning: past this line any word but "full" means the disk is
    // free.
    if (state != "full" && state != "free") bad_usage(line);
    session_->app().prefs().refuse_writes(state == "full");
}

void ScenarioRunner::push(const Line& line) {
    const std::string& how = line.args[0].text;
    if (how != "opened" && how != "received") bad_usage(line);
    std::vector<std::string> values;
    // Quoted or not, the values are passed on as text, so 5 stays the string "5". The first word
    // is left out, as it says how the message arrived.
    for (const ScenarioToken& value : line.args.subspan(1)) values.push_back(value.text);
    session_->analytics().deliver_push(how == "opened", std::move(values));
}

}  // namespace scenario_detail
