// The runner's expectations: each checks what the game shows against the line's words.
#include <algorithm>

#include "app/scenario_runner_detail.hpp"

namespace scenario_detail {

// Words that are opposites, such as shown and hidden, share a method and a usage text; the method
// takes the line's name as the state wanted. The row for `not` serves `expect not drawn REF`: the
// name is then "not", and "drawn" arrives as the first of two arguments.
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
        {"advert", 1, 1, "expect advert interstitial|video|none", &R::expect_advert},
        {"vehicle-at", 3, 3, "expect vehicle-at X Y Z", &R::expect_vehicle_at},
        {"position", 4, 6, "expect position REF X Y Z [within T]", &R::expect_pose},
        {"rotation", 4, 6, "expect rotation REF X Y Z [within DEGREES]", &R::expect_pose},
        {"scale", 4, 6, "expect scale REF X Y Z [within T]", &R::expect_pose},
        {"drawn", 1, 1, "expect drawn|not drawn REF", &R::expect_drawn},
        {"not", 2, 2, "expect drawn|not drawn REF", &R::expect_drawn},
        {"events", 0, any_number, "expect events \"E1\" \"E2\" ...", &R::expect_calls},
        {"ads", 0, any_number, "expect ads \"C1\" \"C2\" ...", &R::expect_calls},
        {"sent", 1, 1, "expect sent \"E\"", &R::expect_sent},
        {"ad", 1, 1, "expect ad \"C\"", &R::expect_sent},
        {"field", 2, 2, "expect field REF:Type.field VALUE", &R::expect_field},
        {"steer", 1, 1, "expect steer X", &R::expect_steer},
    };
    return rows;
}

// The wanted number is parsed before the store is read, so a word that is no integer is an error
// in the script and not a failed expectation.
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
    // This is the object's own switch, without its parents: an object switched on inside a hidden
    // panel still counts as shown here, although `press` would call it hidden.
    expect(o.active_self() == want, line.args[0].text + " " + line.name,
           o.active_self() ? "shown" : "hidden");
}

void ScenarioRunner::expect_interactable(const Line& line) {
    auto& b = on<engine::Button>(object(line.args[0]), "button");
    const bool want = line.name == "interactable";
    // Looks at the interactable flag alone, whereas `press` also wants the button component
    // enabled.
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
    // The whole text has to match, with its case and spaces; part of a label is not enough.
    expect(label.text == want, "text " + quote(want), quote(label.text));
}

// Searches forward from just after the last line that matched, so successive expectations follow
// the order of the log and one line cannot satisfy two of them. With lines A, B, C, expecting B
// moves the position to 2; C can still be found, A no longer.
void ScenarioRunner::expect_log(const Line& line) {
    const std::string& want = line.args[0].text;
    const auto& lines = app().log().lines();
    // Positions count every line written; the log keeps only the newest.
    const std::size_t dropped = app().log().dropped();
    // With 10 lines dropped and 5 kept, the kept ones have positions 10 to 14 and `end` is 15;
    // position 12 is then lines[2].
    const std::size_t end = dropped + lines.size();
    bool found = false;
    // Starting no lower than `dropped` keeps the index from going below zero when unread lines
    // have already left the log.
    for (std::size_t i = std::max(log_position_, dropped); i < end; ++i) {
        if (lines[i - dropped].text == want) {
            // The position moves only on a match, so after a failed search the same lines can
            // still be found by the next one.
            log_position_ = i + 1;
            found = true;
            break;
        }
    }
    // The last line is quoted when something after the position was there to read; otherwise the
    // message says that nothing new came.
    expect(found, "log " + quote(want),
           !lines.empty() && end > log_position_ ? "last line " + quote(lines.back().text)
                                                 : "no new line");
}

void ScenarioRunner::expect_playing(const Line& line) {
    SceneObject& o = object(line.args[0]);
    // An effect plays as a sound does.
    const auto* effect = o.get_component<engine::ParticleSystem>();
    // The particle effect is asked only when the object has no audio source; with both, the sound
    // decides.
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
    // The game holds a float and the line gives a double, so exact equality would fail for values
    // such as 0.1, where the two differ by about 1.5e-9.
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
    // A difference of 0.01 is allowed either way, so `expect fill REF 0.5` accepts 0.495 but not
    // 0.52.
    expect(std::abs(image.fill_amount - *v) <= 0.01, "fill " + line.args[1].text,
           format_number(image.fill_amount));
}

void ScenarioRunner::expect_sprite(const Line& line) {
    SceneObject& o = object(line.args[0]);
    const std::string& got = on<engine::Image>(o, "image").sprite;
    // Compares the sprite's name exactly, not its picture.
    expect(got == line.args[1].text, "sprite " + quote(line.args[1].text), quote(got));
}

// Class-wide fields are read as whole numbers, so the wanted word is turned into one too: true is
// 1 and false is 0. A boolean field therefore matches either `true` or `1`.
void ScenarioRunner::expect_static(const Line& line) {
    const std::string& target = line.args[0].text;
    const std::string& value = line.args[1].text;
    const auto dot = target.find('.');
    if (dot == std::string::npos) throw ScenarioLineError("expect static needs Type.field");
    const auto got = type_info(target.substr(0, dot)).read_static(target.substr(dot + 1));
    // A misspelt field has no value at all, which is reported as an error of the line and not as a
    // mismatch.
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
    // Quoted text is taken as the address itself, so a test can also name a link that no setting
    // holds.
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
    // Looks through all the links noted as opened and uses none up, so the same link can be
    // expected again and its place in the order does not matter.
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

void ScenarioRunner::expect_advert(const Line& line) {
    using Kind = engine::SimulatedAdService::OverlayKind;
    const std::string& wanted = line.args[0].text;
    // Checked before the comparison, so a misspelt kind is reported as wrong usage and not as a
    // missing advert.
    if (wanted != "interstitial" && wanted != "video" && wanted != "none") bad_usage(line);
    const auto& overlay = session_->ads().overlay();
    // No overlay reads as "none"; an overlay that is not an interstitial reads as "video", so a
    // further kind would need its own case here.
    const std::string shown = !overlay                              ? "none"
                              : overlay->kind == Kind::interstitial ? "interstitial"
                                                                    : "video";
    expect(shown == wanted, "advert " + wanted, shown);
}

void ScenarioRunner::expect_moving(const Line& line) {
    auto& car = on<engine::VehicleController>(*player_vehicle(), "vehicle controller");
    // Speed is negative or positive by direction, so the absolute value makes reversing count as
    // moving.
    const float kmh = std::abs(car.speed);
    // The threshold keeps a car that merely creeps on its springs from counting: 0.4 km/h is
    // standing, 1.2 is moving, and exactly 1 is still standing.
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
    // Each axis is judged by itself. For `1 0 5` a car at (1.04, 0, 4.97) is near enough, while
    // one at (1.06, 0, 5) is not.
    const bool near =
        std::abs(p.x - *x) <= 0.05 && std::abs(p.y - *y) <= 0.05 && std::abs(p.z - *z) <= 0.05;
    expect(near, "vehicle-at " + a[0].text + " " + a[1].text + " " + a[2].text,
           format_number(p.x) + " " + format_number(p.y) + " " + format_number(p.z));
}

namespace {

// Writes the coordinates in the order and spacing a line uses, so a failure message can be
// compared with the script or copied into it.
std::string three(const glm::vec3& v) {
    return format_number(v.x) + " " + format_number(v.y) + " " + format_number(v.z);
}

}  // namespace

// Where an object is in the world, how it is turned (Euler degrees) or how large it is:
// each coordinate within T of the line's, a rotation within T degrees of it.
void ScenarioRunner::expect_pose(const Line& line) {
    const auto& a = line.args;
    // The table allows four to six words, so five, a `within` without its number, has to be
    // refused here.
    if (a.size() == 5 || (a.size() == 6 && a[4].text != "within")) bad_usage(line);
    glm::vec3 want;
    for (int i = 0; i < 3; ++i) {
        // The object comes first in the arguments, so the coordinates are a[1] to a[3].
        const auto v = ScenarioToken::to_number(a[1 + i].text);
        if (!v) throw ScenarioLineError("expect " + line.name + " needs three numbers");
        want[i] = static_cast<float>(*v);
    }
    const bool turn = line.name == "rotation";
    // Without `within`, a rotation may be off by 0.5 degrees, a scale by 0.01 and a position by
    // 0.05.
    double within = turn ? 0.5 : line.name == "scale" ? 0.01 : 0.05;
    if (a.size() == 6) {
        const auto v = ScenarioToken::to_number(a[5].text);
        if (!v || *v < 0) throw ScenarioLineError("within needs a number of at least 0");
        within = *v;
    }
    const engine::Transform& t = object(a[0]).transform();
    bool holds = false;
    glm::vec3 got;
    if (turn) {
        got = t.euler_angles();
        // Compared as turns, so that 360 is 0 and Euler angles that make one rotation agree.
        const float dot = std::abs(glm::dot(t.rotation(), engine::Transform::from_euler(want)));
        // The dot product is the cosine of half the angle between the turns: 0.7071 gives 45
        // degrees, doubled to 90. Rounding can push it just over 1, where acos gives NaN and the
        // comparison would fail for equal rotations, hence the cap.
        const double apart = glm::degrees(2.0 * std::acos(std::min(1.0f, dot)));
        holds = apart <= within;
    } else {
        // Both are values in the world, with the parents' transforms included, not the ones set on
        // the object itself.
        got = line.name == "position" ? t.position() : t.lossy_scale();
        // The tolerance is a box and not a distance: 0.04 off on all three axes passes a limit of
        // 0.05, although the points are about 0.07 apart.
        const glm::vec3 d = glm::abs(got - want);
        holds = d.x <= within && d.y <= within && d.z <= within;
    }
    expect(holds,
           line.name + " " + a[1].text + " " + a[2].text + " " + a[3].text + " within " +
               format_number(within),
           three(got));
}

// Drawn: its mesh renderer is switched on, on an active object, and its box is in the view
// of the main camera, as the renderer's culling would find it.
void ScenarioRunner::expect_drawn(const Line& line) {
    if (line.name == "not" && line.args[0].text != "drawn") bad_usage(line);
    // The reference is the last word in both forms, `drawn REF` and `not drawn REF`.
    const ScenarioToken& target = line.args.back();
    SceneObject& o = object(target);
    const auto& renderer = on<engine::MeshRenderer>(o, "mesh renderer");
    // Holds the first reason found against drawing, or stays "drawn" if there is none, and the
    // failure message shows it. The mesh is checked before the box is asked for, since without one
    // there is nothing to measure.
    std::string got = "drawn";
    if (!o.active_in_hierarchy()) {
        got = "hidden";
    } else if (!renderer.enabled()) {
        got = "its renderer switched off";
    } else if (renderer.mesh() == nullptr) {
        got = "no mesh";
    } else {
        const engine::Camera* camera = engine::Camera::main(scene());
        // A missing camera is an error of the line, so `not drawn` cannot pass merely because
        // nothing could be seen at all.
        if (camera == nullptr) throw ScenarioLineError("there is no main camera");
        const engine::Bounds box = renderer.world_bounds();
        if (!camera->sees_box(box.min, box.max)) got = "out of view of " + camera->object().name();
    }
    const bool want = line.name == "drawn";
    // For `not drawn` any of the reasons will do: hidden, switched off, without a mesh or out of
    // view.
    expect((got == "drawn") == want, target.text + (want ? " drawn" : " not drawn"), got);
}

// Compares the complete list gathered since it was last emptied, in order and with repeats: after
// A and B, expecting A alone fails. Without arguments it expects that nothing was called.
void ScenarioRunner::expect_calls(const Line& line) {
    collect_calls();
    std::vector<std::string> want;
    for (const ScenarioToken& item : line.args) want.push_back(item.text);
    auto& got = line.name == "events" ? events_ : ad_calls_;
    expect(got == want, line.name + " " + joined(want), joined(got));
    // Emptied so that the next line of this kind covers later calls only. `got` is a reference, so
    // this clears the runner's own list.
    got.clear();
}

void ScenarioRunner::expect_sent(const Line& line) {
    collect_calls();
    const std::string& want = line.args[0].text;
    const auto& got = line.name == "sent" ? events_ : ad_calls_;
    // One match anywhere is enough, and the list is kept, so an `events` or `ads` line after this
    // still sees the same calls.
    const bool sent = std::find(got.begin(), got.end(), want) != got.end();
    expect(sent, line.name + " " + quote(want), joined(got));
}

void ScenarioRunner::expect_steer(const Line& line) {
    const auto want = ScenarioToken::to_number(line.args[0].text);
    if (!want) throw ScenarioLineError("expect steer needs a number");
    auto& car = on<engine::VehicleController>(*player_vehicle(), "vehicle controller");
    // This reads the steering the controller holds, not the keys, so a script may have to run
    // frames after `hold steer` before the value shows.
    expect(std::abs(car.steer_input - *want) <= 0.01, "steer " + line.args[0].text,
           std::to_string(car.steer_input));
}

void ScenarioRunner::expect_field(const Line& line) {
    const ScenarioToken& target = line.args[0];
    const ScenarioReference ref = ScenarioReference::parse(target);
    // Both the type and the field must follow the colon, and an index is refused, since this check
    // reads a single plain field.
    if (ref.component_type.empty() || ref.component_field.empty() || ref.component_index) {
        throw ScenarioLineError("expect field needs REF:Type.field");
    }
    // Type and field are cleared so that the rest of the reference names the object alone; the
    // component is then looked up on it by type.
    ScenarioReference holder = ref;
    holder.component_type.clear();
    holder.component_field.clear();
    Component& c = component_on(*object_of(holder), ref.component_type);
    const engine::TypeInfo::Field& field = field_of(ref.component_type, ref.component_field);
    const std::string& want = line.args[1].text;
    // A field that reads as a number is compared here, with true as 1 and false as 0. One with no
    // number is taken to hold an object, and the second word is then read as a reference.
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
    // Compares the objects themselves and not their names, so another object with the same name
    // does not pass. An empty field is reported as "no object".
    expect(held == &wanted, "field " + target.text + " " + want,
           held ? held->name() : std::string("no object"));
}

}  // namespace scenario_detail
