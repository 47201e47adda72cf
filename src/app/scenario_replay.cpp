// The steps only a replay holds, and how a replay file begins.
#include "app/scenario_runner_detail.hpp"
#include "driving/tags.hpp"
#include "presentation/art/game_icons.hpp"

namespace scenario_detail {

// The window's input as a replay has it: pointer events reach the UI and the adverts
// through the same router, and a window's videos end by their own countdown.
void ScenarioRunner::start_input() {
    if (!input_) input_ = std::make_unique<engine::InputRouter>();
    ad_view_ = std::make_unique<engine::AdOverlayView>(session_->ads(), game_emblem);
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
    SceneObject* car = app().scene() ? app().scene()->find_by_tag(tags::player, true) : nullptr;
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

void ScenarioRunner::back(const Line&) {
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

}  // namespace scenario_detail
