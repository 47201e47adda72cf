/*
 * Checks the game's levels by having an autopilot drive each one's reference route in a headless
 * game, then prints the results and can write them as a Markdown report. Each drive yields a
 * LevelRun with its measurements and either a pass or one problem. Levels are checked in separate
 * launches, shared among forked worker processes that send their results back as text lines
 * through pipes, or in a soak, one after another in a single launch. Both ways use the same launch
 * and drive code, and the exit code sums up the outcome.
 */
#include "app/level_validator.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/course_driver.hpp"
#include "app/course_seal.hpp"
#include "app/game_session.hpp"
#include "driving/change_car.hpp"
#include "driving/failure.hpp"
#include "driving/reference_route.hpp"
#include "driving/tags.hpp"
#include "flow/gamemng.hpp"
#include "flow/pref_keys.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

// One frame per physics step: the fewest frames that still drive on every step.
constexpr float step_seconds = engine::PhysicsWorld::fixed_step;
constexpr float intro_seconds = 3.0f;
constexpr float result_seconds = 2.2f;
// Simulated seconds, counted in physics steps; a slow machine does not use them up faster.
constexpr float time_limit = 240.0f;
constexpr int level_count = 80;

// A result crosses from worker to parent as text, so a new field must be added to both to_line and
// from_line, at the same place in the order.
struct LevelRun {
    int level = 0;
    std::string family;
    bool passed = false;
    std::string problem;
    float seconds = 0.0f;
    float clearance = 0.0f;
    float turns = 0.0f;  // quarter turns along the route
    float reverse = 0.0f;
    float steering = 0.0f;  // the front wheels' travel, in full locks
    bool sealed = false;
};

// One line per run, fields parted by tabs. The problem comes last because it is free text read up
// to the line's end; neither it nor the family may hold a newline, and the family may hold no tab.
std::string to_line(const LevelRun& r) {
    std::ostringstream os;
    os << r.level << '\t' << r.family << '\t' << r.passed << '\t' << r.seconds << '\t'
       << r.clearance << '\t' << r.turns << '\t' << r.reverse << '\t' << r.steering << '\t'
       << r.sealed << '\t' << r.problem << '\n';
    return os.str();
}

LevelRun from_line(const std::string& line) {
    std::istringstream is(line);
    LevelRun r;
    std::string field;
    std::getline(is, field, '\t');
    r.level = std::atoi(field.c_str());
    std::getline(is, r.family, '\t');
    std::getline(is, field, '\t');
    // The stream writes a bool as 1 or 0, so only "1" is a pass.
    r.passed = field == "1";
    is >> r.seconds >> r.clearance >> r.turns >> r.reverse >> r.steering >> r.sealed;
    // The number before leaves its tab unread; without this step the problem would begin with it.
    is.get();
    std::getline(is, r.problem);
    return r;
}

void run_for(engine::Application& app, float seconds) {
    // The small amount taken off absorbs rounding in the division: a quotient of 150.00001 gives
    // 150 frames, not 151.
    const int frames = static_cast<int>(std::ceil(seconds / step_seconds - 1e-4f));
    for (int i = 0; i < frames; ++i) app.frame(step_seconds);
}

// Adds up the size of each heading change on the ground plane, left and right alike, and divides
// by a right angle. Going along +z and then +x gives cross 1 and dot 0, so one quarter turn. Going
// along +z and then backing along -z flips the sign, giving dot 1 and no turn.
float quarter_turns(const std::vector<engine::RoutePoint>& route) {
    float turned = 0.0f;
    // The sum is on the left because size() is unsigned: size() - 1 would wrap round on an empty
    // route.
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
        const glm::vec3 a = route[i].position - route[i - 1].position;
        const glm::vec3 b = route[i + 1].position - route[i].position;
        // Points this close together give no usable heading.
        if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f) continue;
        // A change of gear turns the car's way round, not the car.
        const float sign = route[i].reverse != route[i - 1].reverse ? -1.0f : 1.0f;
        const float cross = a.z * b.x - a.x * b.z;
        const float dot = glm::dot(a, b * sign);
        turned += std::abs(std::atan2(cross * sign, dot));
    }
    return turned / (3.14159265f * 0.5f);
}

// Turns the point into the zone's own axes, so a rotated zone is tested as a plain rectangle. A
// box 6 m wide takes in x from -3 to 3, edges included. Height is ignored, and a zone without a
// box holds nothing.
bool inside(const glm::vec3& p, const engine::SceneObject& zone) {
    const auto* box = zone.get_component<engine::BoxCollider>();
    if (box == nullptr) return false;
    const engine::Transform& t = zone.transform();
    const glm::vec3 d = glm::inverse(t.rotation()) * (p - t.position());
    return std::abs(d.x) <= box->size.x * 0.5f && std::abs(d.z) <= box->size.z * 0.5f;
}

// Drives the level being shown, its intro over, and tells how it went.
LevelRun drive_shown_level(engine::Application& app, int index) {
    LevelRun run;
    run.level = index + 1;
    std::string error;
    auto driver = CourseDriver::on_shown_course(app, error);
    if (!driver) {
        // From here on, an early return leaves passed false and the measurements not yet taken at
        // zero.
        run.problem = error;
        return run;
    }
    const ReferenceRoute& route = driver->route();
    run.family = route.family;
    run.turns = quarter_turns(route.points);
    if (driver->clearance() <= 0.0f) {
        run.problem = "the spawn is not clear of obstacles";
        return run;
    }
    // The finish zone is found by its place, the course's third child, so reordering the children
    // breaks this check. A route ending elsewhere is turned down before any driving.
    engine::SceneObject* finish = driver->course().child(2);
    if (finish == nullptr || !inside(route.points.back().position, *finish)) {
        run.problem = "the route does not end in the finish zone";
        return run;
    }
    // The seal and the straight-ahead test are worked out before the first step, but judged only
    // after the drive, so a level with a leak still gets its time and clearance.
    const CourseSeal seal = check_seal(*driver);
    run.sealed = seal.sealed;
    // The first two levels teach the pedals; every later one needs the wheel as well.
    const bool straight = index >= 2 && finish_straight_ahead(*driver);
    float seconds = 0.0f;
    while (!driver->done() && seconds < time_limit) {
        driver->step(step_seconds);
        seconds += step_seconds;
    }
    driver->release();
    run.seconds = seconds;
    run.clearance = driver->min_clearance();
    run.reverse = driver->reversed_metres();
    run.steering = driver->steering_travel();
    engine::SceneObject* player = app.scene()->find_by_tag(tags::player);
    if (player == nullptr) player = app.scene()->find_by_tag(tags::player, true);
    const Failure* outcome = player ? player->get_component<Failure>() : nullptr;
    // Only the first matching problem is reported, and failures of the drive come before faults of
    // the course. A drive that finishes on the very step that reaches the time limit still counts
    // as too late.
    if (outcome && outcome->is_fail) {
        run.problem = "the car touched an obstacle";
    } else if (seconds >= time_limit) {
        run.problem = "the car did not reach the finish in time";
    } else if (!driver->done() ||
               !(outcome && outcome->fpc && outcome->fpc->text == "Level Completed !!!")) {
        // The success text is compared letter for letter, so rewording it in the game would make
        // completed drives end up here.
        run.problem = "the route ended outside the finish zone";
    } else if (!seal.sealed) {
        run.problem = "the course can be left: " + seal.leak;
    } else if (straight) {
        run.problem = "the finish lies straight ahead of the spawn: no steering is needed";
    } else {
        run.passed = true;
    }
    return run;
}

// Makes a new, uniquely named folder, so that workers running side by side do not share saves.
// mkdtemp writes the name over the X's in place, which is why it gets the string's own buffer. An
// empty path means the folder could not be made.
std::filesystem::path fresh_folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "conedrive-check-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// The game as a player starts it, every level open, the first frames past the consent.
std::unique_ptr<GameSession> launch(const std::filesystem::path& folder, int car) {
    // The options are given by position: seed 1, headless, quiet, content searched for, no write
    // reports, settings beside the saves, no log file. The fixed seed gives every launch the same
    // start.
    auto session = std::make_unique<GameSession>(
        SessionOptions{folder, 1, true, false, {}, false, {}, nullptr});
    engine::Application& app = session->app();
    app.log().set_keep(false);
    app.log().set_echo(false);
    // The session has already asked for scene 0; this goes straight on to scene 1. The frames
    // after it let the scene come up before its objects are looked for below.
    app.load_scene(1);
    for (int i = 0; i < 3; ++i) app.frame(step_seconds);
    app.prefs().set(keys::levelsunlocked, level_count);
    if (ChangeCar* garage = ChangeCar::_instance) garage->CarChange(car);
    if (Gamemng* gm = Gamemng::newinstance) {
        gm->ontutplay();
        gm->Play();
    }
    for (int i = 0; i < 3; ++i) app.frame(step_seconds);
    return session;
}

// The index counts from 0, so index 4 is level 5. The inner block ends the session before its data
// folder is deleted.
LevelRun check_level(int index, int car) {
    const std::filesystem::path folder = fresh_folder();
    LevelRun run;
    {
        auto session = launch(folder, car);
        engine::Application& app = session->app();
        if (Gamemng* gm = Gamemng::newinstance) gm->onlevelclick(index);
        run_for(app, intro_seconds);
        run = drive_shown_level(app, index);
    }
    std::error_code ec;
    // The error code form does not throw on a failed clean-up, so the result is kept.
    std::filesystem::remove_all(folder, ec);
    return run;
}

// Worker processes, each its own launch of the game, share the levels out; one job (and
// node, which has no processes to fork) checks them in this process, one launch a level.
std::vector<LevelRun> check_side_by_side(int jobs, int car) {
#ifdef __EMSCRIPTEN__
    jobs = 1;
#endif
    if (jobs <= 1) {
        std::vector<LevelRun> runs;
        for (int i = 0; i < level_count; ++i) runs.push_back(check_level(i, car));
        return runs;
    }
    std::vector<int> pipes;
    std::vector<pid_t> workers;
    // Worker k takes every jobs-th level from k on. With 4 jobs, worker 1 checks indices 1, 5, 9
    // and so on, which spreads neighbouring levels over the workers.
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (int i = k; i < level_count; i += jobs) {
                // Each result is sent as soon as its level is done, so those finished before a
                // worker dies still reach the parent.
                const std::string line = to_line(check_level(i, car));
                if (write(fds[1], line.data(), line.size()) < 0) break;
            }
            close(fds[1]);
            // _exit skips the exit handlers and static destructors copied from the parent, and
            // stdio's flush with them, so that is done by hand first.
            std::fflush(nullptr);
            _exit(0);
        }
        // The parent must drop its write end: read() reports the end only when no process holds
        // one. Closing it before the next fork also keeps it out of later workers.
        close(fds[1]);
        pipes.push_back(fds[0]);
        workers.push_back(pid);
    }
    std::vector<LevelRun> runs;
    // Pipes are emptied before any waitpid, because a worker stuck writing to a full pipe would
    // never exit. Reading them in turn is enough, as a waiting worker goes on once its pipe is
    // read.
    for (int fd : pipes) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) runs.push_back(from_line(line));
        }
    }
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    // Results arrive grouped by worker; the report's bands of 20 count on level order.
    std::sort(runs.begin(), runs.end(),
              [](const LevelRun& a, const LevelRun& b) { return a.level < b.level; });
    return runs;
}

std::string fixed(float v, int digits) {
    std::ostringstream os;
    os << std::fixed << std::setprecision(digits) << v;
    return os.str();
}

// False, with one line on stderr naming the file, when it cannot be written.
bool report_problem(const std::filesystem::path& file, const std::ofstream& out, int error) {
    // A healthy stream gives false, meaning no problem, and a failed one gives true, so callers
    // stop on true. An error of 0 means the system gave no reason, and a general text stands in.
    if (out) return false;
    std::cerr << "conedrive: cannot write the report " << file.string() << ": "
              << (error != 0 ? std::strerror(error) : "write failed") << '\n';
    return true;
}

bool write_report(const std::filesystem::path& file, const std::vector<LevelRun>& runs) {
    // Cleared so that a leftover error from earlier work is not named as the cause.
    errno = 0;
    std::ofstream out(file);
    if (report_problem(file, out, errno)) return false;
    out << "# Level difficulty\n\n"
        << "Written by `conedrive --validate-levels --report FILE`: the autopilot drives each\n"
        << "level's reference route on real physics. Time is from the end of the intro to the\n"
        << "finish; clearance is the least room between the car's body and any obstacle on the\n"
        << "way; turns count quarter turns along the route; reverse is metres driven "
           "backwards;\n"
        << "steering is how far the front wheels turned, in full locks from the centre, added\n"
        << "up. Sealed: on a 10 cm grid, a disc as wide as the car's body (it fits inside the\n"
        << "body at any pose, so where the disc cannot go the car cannot) is moved from the\n"
        << "spawn without overlapping an obstacle or the fence, a cell counting as open when\n"
        << "any point of it may be, and the finish zone ending the drive. Yes means: it never\n"
        << "gets more than 8 m from the route, save on a road the route crosses; and at every\n"
        << "metre of the route, the line across it from the obstacle on one side to the one on\n"
        << "the other (each within 12 m) cuts every way from the spawn to the finish, so the\n"
        << "course is driven in order. Lines are not drawn across roads with traffic, within 4 m\n"
        << "of a change of gear or of the end, or where they would meet another stretch of the\n"
        << "route. From level 3 on, the car driven straight on from the spawn does not reach\n"
        << "the finish.\n\n";
    // Takes runs from `from` up to but not including `to`; the range must not be empty, as its
    // length is the divisor.
    auto average = [&](std::size_t from, std::size_t to, auto field) {
        float sum = 0.0f;
        for (std::size_t i = from; i < to; ++i) sum += field(runs[i]);
        return sum / static_cast<float>(to - from);
    };
    if (runs.size() >= 20) {
        out << "| levels | mean time (s) | mean clearance (m) | mean steering |\n"
            << "|---|---|---|---|\n";
        // Only full bands get a row: 80 runs give four, the last labelled 61–80, while 50 runs
        // would give two and leave out the last ten. Labels come from positions in the list, so
        // they match level numbers when no level is missing.
        for (std::size_t from = 0; from + 20 <= runs.size(); from += 20) {
            out << "| " << from + 1 << "–" << from + 20 << " | "
                << fixed(average(from, from + 20, [](const LevelRun& r) { return r.seconds; }), 1)
                << " | "
                << fixed(average(from, from + 20, [](const LevelRun& r) { return r.clearance; }), 2)
                << " | "
                << fixed(average(from, from + 20, [](const LevelRun& r) { return r.steering; }), 1)
                << " |\n";
        }
        out << "\n";
    }
    out << "| level | family | time (s) | min clearance (m) | turns | reverse (m) | steering | "
           "sealed |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    for (const LevelRun& r : runs) {
        out << "| " << r.level << " | " << r.family << " | " << fixed(r.seconds, 1) << " | "
            << fixed(r.clearance, 2) << " | " << fixed(r.turns, 1) << " | " << fixed(r.reverse, 1)
            << " | " << fixed(r.steering, 1) << " | " << (r.sealed ? "yes" : "no")
            << (r.passed ? "" : " | " + r.problem) << " |\n";
    }
    errno = 0;
    // Buffered text may not have reached the disk yet; flushing brings out a full disk here, while
    // it can still be reported.
    out.flush();
    return !report_problem(file, out, errno);
}

void print(std::ostream& out, const LevelRun& r) {
    out << "level " << r.level << " (" << r.family
        << "): " << (r.passed ? "ok" : "FAILED: " + r.problem) << ", " << fixed(r.seconds, 1)
        << " s, "
        << "clearance " << fixed(r.clearance, 2) << " m\n";
}

// Every level in turn in one launch, each started from the last one's success panel.
std::vector<LevelRun> soak(int car) {
    const std::filesystem::path folder = fresh_folder();
    std::vector<LevelRun> runs;
    {
        auto session = launch(folder, car);
        engine::Application& app = session->app();
        // Only the first level is picked from the menu. Later ones follow from the success panel's
        // next step, so state left behind by one level is carried into the next.
        if (Gamemng* gm = Gamemng::newinstance) gm->onlevelclick(0);
        for (int i = 0; i < level_count; ++i) {
            run_for(app, intro_seconds);
            runs.push_back(drive_shown_level(app, i));
            // Gives the result time to come up before the next level is asked for.
            run_for(app, result_seconds);
            if (Gamemng* gm = Gamemng::newinstance) gm->onsuccessnextalternate();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return runs;
}

}  // namespace

// Returns 0 when all levels pass, 1 when some do not, and 2 when the report cannot be written.
int run_level_validator(const ValidatorOptions& options, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one job.
    int jobs = options.jobs > 0
                   ? options.jobs
                   : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A worker beyond the number of levels would have nothing to check.
    jobs = std::min(jobs, level_count);
    // Found out before minutes of driving, not after.
    if (!options.report.empty()) {
        errno = 0;
        // Append mode creates a missing file but leaves an existing report whole until the new one
        // is ready.
        const std::ofstream probe(options.report, std::ios::app);
        if (report_problem(options.report, probe, errno)) return 2;
    }
    const std::vector<LevelRun> runs =
        options.soak ? soak(options.car) : check_side_by_side(jobs, options.car);
    int passed = 0;
    float driven = 0.0f;
    for (const LevelRun& r : runs) {
        print(out, r);
        if (r.passed) ++passed;
        driven += r.seconds;
    }
    if (!options.report.empty() && !write_report(options.report, runs)) return 2;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << (options.soak ? "soak: " : "") << runs.size() << " levels, " << fixed(driven, 0)
        << " s of driving in " << fixed(static_cast<float>(wall), 1) << " s\n";
    // Counted against the full number of levels, not the results received, so a level whose worker
    // died counts as failed: 78 results with 77 passes give 3 failures.
    const int failed = level_count - passed;
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
