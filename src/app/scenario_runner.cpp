/*
 * Plays a script against a game session built for the run, one line at a time. Each line is split
 * into words, matched by name to a row of the command or the expectation table, and handed to that
 * row's member function. A failed expectation is only counted and the script goes on, while a line
 * that cannot run throws ScenarioLineError, which ends the script. The window, the ad view and the
 * session are taken down in that order before a temporary data folder is deleted.
 */
#include "app/scenario_runner.hpp"

#include <algorithm>

#include "app/scenario_runner_detail.hpp"

#include "driving/tags.hpp"
#include "platform/audio/openal_backend.hpp"

namespace scenario_detail {

// `tokens` must not be empty: the first word is read unchecked, and run() skips blank lines before
// calling.
void ScenarioRunner::execute(const std::vector<ScenarioToken>& tokens) {
    const bool check = tokens[0].text == "expect";
    if (check && tokens.size() < 2) throw ScenarioLineError("expect what?");
    // `expect NAME a` gives 2, so the name is word 1 and the arguments start at word 2; `NAME a`
    // gives 1, with the name at word 0.
    const std::size_t first_arg = check ? 2 : 1;
    const std::string& name = tokens[first_arg - 1].text;
    const auto rows = check ? expectations() : commands();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
    if (row == rows.end()) {
        throw ScenarioLineError((check ? "unknown expectation " : "unknown command ") + name);
    }
    // The row and the arguments are references into the table and `tokens`, so an action must not
    // keep them after it returns.
    const Line line{*row, name, std::span(tokens).subspan(first_arg)};
    if (line.args.size() < row->min_args || line.args.size() > row->max_args) bad_usage(line);
    (this->*row->action)(line);
}

void ScenarioRunner::collect_calls() {
    const engine::LocalAnalyticsService& analytics = session_->analytics();
    const auto& events = analytics.events();
    const std::size_t dropped = analytics.events_dropped();
    // The counter covers dropped entries too. With 12 seen, 10 dropped and 5 still held, entries
    // 2, 3 and 4 are copied and the counter ends at 15. With only 7 seen it is lifted to 10 first;
    // otherwise 7 - 10 would wrap round in the unsigned index.
    events_seen_ = std::max(events_seen_, dropped);
    for (; events_seen_ < dropped + events.size(); ++events_seen_)
        events_.push_back(events[events_seen_ - dropped]);
    const auto& ads = session_->ads();
    const auto& calls = ads.calls();
    const std::size_t calls_dropped = ads.calls_dropped();
    ad_calls_seen_ = std::max(ad_calls_seen_, calls_dropped);
    for (; ad_calls_seen_ < calls_dropped + calls.size(); ++ad_calls_seen_)
        ad_calls_.push_back(calls[ad_calls_seen_ - calls_dropped]);
}

std::string ScenarioRunner::joined(const std::vector<std::string>& items) const {
    if (items.empty()) return "none";
    std::string out;
    // quote() adds its two marks even to an empty item, so `out` is empty only before the first
    // one and every later item gets its space.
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

// The vehicle in use: the one active car tagged "Player"; when none is active (an attempt
// ended), the one the game manager's `car` names, which the vehicle chooser keeps.
SceneObject* ScenarioRunner::player_vehicle() {
    if (SceneObject* car = scene().find_by_tag(tags::player)) return car;
    // The type, its current instance, the field or the object it refers to may each be missing;
    // any gap falls through to the last search by tag.
    if (const engine::TypeInfo* gm = app().types().find("Gamemng"); gm && gm->current) {
        if (Component* owner = gm->current()) {
            if (const auto* field = gm->find_field("car")) {
                if (SceneObject* car = field->object(*owner)) return car;
            }
        }
    }
    SceneObject* car = scene().find_by_tag(tags::player, true);
    if (car == nullptr) throw ScenarioLineError("there is no object tagged " + quote(tags::player));
    return car;
}

void ScenarioRunner::shown() {
    // show() is false once a quit was requested or the UI's program failed to build. A run without
    // a window passes straight through.
    if (window_ && !window_->show()) {
        throw ScenarioLineError("the window closed before the script ended");
    }
}

// The game in its window as a player's start has it: its sound, its keys, its window as
// settings.json says. Until the script ends the script says how each video ends.
void ScenarioRunner::open_window() {
    app().audio().set_backend(engine::make_openal_backend(app().log()));
    session_->ads().set_videos_end_by_themselves(false);
    // WindowLoop keeps a reference to its options, so this copy is a member that outlives the
    // window, not a local.
    window_options_ = std::make_unique<WindowOptions>(*options_.window);
    window_options_->settings = app().settings();
    if (!window_options_->on_back) window_options_->on_back = game_back_key;
    if (!window_options_->on_focus_lost) window_options_->on_focus_lost = game_focus_lost;
    window_ = std::make_unique<WindowLoop>(app(), *window_options_);
    if (!window_->start()) {
        // With `window_` empty, run() skips the part where the player plays on, and the
        // SessionError makes the exit code 2.
        window_.reset();
        throw SessionError("cannot open the game window");
    }
}

void ScenarioRunner::tally() {
    // A run in a window prints the tally before the player takes over, and run() calls again at
    // its end; the flag silences that second call.
    if (tallied_) return;
    tallied_ = true;
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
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
    // A replay ignores the caller's data folder and goes on to get a temporary one.
    std::filesystem::path data_dir = options_.replay ? std::filesystem::path() : options_.data_dir;
    bool temporary = false;
    if (data_dir.empty()) {
        // mkdtemp writes the folder's real name over the X's, so it needs this string's own buffer
        // and not a constant.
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
        // Comes before the session is made, because it is handed the data folder the session will
        // then open.
        if (options_.replay && !read_replay_header(in, data_dir)) throw ReplayHeaderError();
        session_ = std::make_unique<GameSession>(SessionOptions{data_dir,
                                                                options_.seed,
                                                                options_.headless,
                                                                options_.verbose,
                                                                options_.content_dir,
                                                                options_.report_writes,
                                                                {},
                                                                nullptr});
        start_input();
        if (options_.window) open_window();
        if (!options_.record.empty()) {
            std::string error;
            recorder_ = ReplayRecorder::create(options_.record, error);
            if (!recorder_) throw SessionError(error);
            recorder_->begin(app(), options_.seed, ReplayRecorder::Mode::script);
        }
        std::string text;
        while (std::getline(in, text)) {
            // Counted before blank lines are skipped, so that messages give the line as an editor
            // shows it.
            ++line_;
            const auto tokens = ScenarioToken::split(text);
            if (tokens.empty()) continue;
            // Handed over before it runs, so the command precedes whatever its execution adds to
            // the recording.
            if (recorder_ && recorded(tokens[0].text)) recorder_->command(text);
            execute(tokens);
        }
        // Reached only when no line threw; a nonzero result becomes the exit code ahead of failed
        // expectations.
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
    int window_code = 0;
    if (window_) {
        // The player plays on from where the script left the game.
        tally();
        app().log().set_keep(false);
        session_->ads().set_videos_end_by_themselves(true);
        while (window_->frame()) {
        }
        window_code = window_->finish();
        // The window holds a reference to the session's application, so it must go before the
        // session does.
        window_.reset();
    }
    ad_view_.reset();
    session_.reset();
    recorder_.reset();
    if (temporary) {
        // With an error code remove_all does not throw on a file it cannot delete, and the run's
        // result stands.
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
    }
    if (options_.replay) return code;
    tally();
    // The window's code wins over a script error, and that over failed expectations: 3 from the
    // window and 2 from a bad line return 3.
    if (window_code != 0) return window_code;
    if (code != 0) return code;
    return failed_ > 0 ? 1 : 0;
}

}  // namespace scenario_detail

int run_scenario(const ScenarioOptions& options, std::ostream& out) {
    return scenario_detail::ScenarioRunner(options, out).run();
}
