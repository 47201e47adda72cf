/*
 * Writes a run as lines of text in the order the calls arrive. Creation opens the file and gives
 * out a recorder only if that worked; the header comes next, and from then on a frame observer
 * adds the step lines. Input events and steps share one stream, so their order in the file is
 * their order in the run. The observer belongs to one application, so a relaunch needs it set
 * again, and write errors come to light in the closing flush.
 */
#include "app/replay_recorder.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "driving/tags.hpp"
#include "flow/pref_keys.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

std::unique_ptr<ReplayRecorder> ReplayRecorder::create(const std::filesystem::path& file,
                                                       std::string& error) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(file));
    if (!recorder->out_) {
        error = "cannot write the replay " + file.string();
        return nullptr;
    }
    return recorder;
}

void ReplayRecorder::begin(engine::Application& app, std::uint64_t seed, Mode mode) {
    // Parsing the settings and dumping them again puts the JSON on a single line, which a format
    // of one entry a line needs.
    out_ << magic << "\nversion " << CONEDRIVE_VERSION << "\nseed " << seed << "\nmode "
         << (mode == Mode::window ? "window" : "script") << "\nsettings "
         << nlohmann::json::parse(app.settings().to_json()).dump() << "\n";
    for (const std::string_view key : keys::all) {
        // A key whose value is 0 gets no line, so a reader has to take a missing key as 0.
        if (const int value = app.prefs().get(key); value != 0) {
            out_ << "pref " << key << " " << value << "\n";
        }
    }
    follow(app);
}

void ReplayRecorder::follow(engine::Application& app) {
    // The observer keeps a bare `this` and a reference to the application, so both must outlive
    // its last call.
    app.set_frame_observer([this, &app](float seconds) { step(app, seconds); });
}

void ReplayRecorder::step(engine::Application& app, float seconds) {
    const engine::DrivingKeys& k = app.driving_keys();
    // Stays false when there is no scene, no player car or no controller on it.
    bool reverse = false;
    if (engine::Scene* scene = app.scene()) {
        if (engine::SceneObject* car = scene->find_by_tag(tags::player, true)) {
            if (const auto* controller = car->get_component<engine::VehicleController>()) {
                reverse = controller->in_reverse();
            }
        }
    }
    char line[256];
    // Nine significant digits are enough to read a float back exactly: 0.1f is written as
    // 0.100000001. The longest line fits well within the buffer, so `n` is the number of
    // characters really in it.
    const int n = std::snprintf(
        line, sizeof line, "step %.9g %d %d %d %d %d %.9g %.9g %.9g %.9g %d\n",
        static_cast<double>(seconds), k.gas, k.brake, k.left, k.right, k.reverse,
        static_cast<double>(k.steer_axis), static_cast<double>(k.gas_level),
        static_cast<double>(k.brake_level), static_cast<double>(k.steer_level), reverse);
    out_.write(line, n);
}

void ReplayRecorder::command(std::string_view line) {
    out_ << line << "\n";
}

void ReplayRecorder::pointer(engine::InputRouter::Pointer what, long id, glm::vec2 point,
                             glm::vec2 screen) {
    using P = engine::InputRouter::Pointer;
    char line[160];
    const int n = std::snprintf(line, sizeof line, "pointer %s %ld %.9g %.9g %.9g %.9g\n",
                                what == P::press  ? "press"
                                : what == P::move ? "move"
                                                  : "release",
                                id, static_cast<double>(point.x), static_cast<double>(point.y),
                                static_cast<double>(screen.x), static_cast<double>(screen.y));
    out_.write(line, n);
}

void ReplayRecorder::back() {
    out_ << "back\n";
}

void ReplayRecorder::focus_lost() {
    out_ << "focus\n";
}

bool ReplayRecorder::finish(std::string& error) {
    out_.flush();
    // A stream keeps its failed state, so a write that failed many frames ago is still reported
    // here.
    if (!out_) {
        error = "could not write all of the replay " + file_.string();
        return false;
    }
    return true;
}
