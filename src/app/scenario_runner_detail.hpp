#pragma once
// The scenario runner's own type, shared by its sources (commands, expectations); callers
// use run_scenario() in scenario_runner.hpp.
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
#include "app/window_loop.hpp"
#include "flow/pref_keys.hpp"
#include "platform/ads/ad_overlay_view.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/analytics/local_analytics_service.hpp"
#include "platform/app/application.hpp"
#include "platform/app/input_router.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/text_file.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "platform/vehicle/tilt_steering.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

#include "app/scenario_runner.hpp"

namespace scenario_detail {

using engine::Component;
using engine::SceneObject;

inline constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();

// Long enough for any real run; a bigger number is a typo that would run for days.
inline constexpr long max_frames = 60L * 60 * 60;
inline constexpr double max_wait_seconds = 60.0 * 60;

// The header of a replay was wrong; its error line is out already.
struct ReplayHeaderError {};

// Commands that change the game; the rest only step frames (which the recording has as
// steps) or hold keys (which each step carries).
inline bool recorded(std::string_view command) {
    return command != "expect" && command != "frames" && command != "wait" &&
           command != "autopilot" && command != "hold";
}

inline std::string quote(const std::string& s) {
    return "\"" + engine::printable(s) + "\"";
}

inline std::string format_number(double v) {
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
    void seed(const Line& line);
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
    void expect_advert(const Line& line);
    void expect_vehicle_at(const Line& line);
    void expect_pose(const Line& line);
    void expect_drawn(const Line& line);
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
    // The frame just stepped, on the window's screen when the run has one.
    void shown();
    void open_window();
    // The tally line, once.
    void tally();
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
    // The game's window, for a run in one.
    std::unique_ptr<WindowOptions> window_options_;
    std::unique_ptr<WindowLoop> window_;
    bool tallied_ = false;
};

template <class T>
T& ScenarioRunner::on(SceneObject& o, const char* what) {
    T* c = o.get_component<T>();
    if (c == nullptr) throw ScenarioLineError(o.name() + " has no " + what);
    return *c;
}

}  // namespace scenario_detail
