/*
 * Checks the analytics service that writes each event as a JSON line to a local file. The fixture
 * gives every test its own folder and a headless application, whose log shows the errors. The
 * tests send events and read the file back, for ordinary names and for places that cannot be
 * written, full files, torn lines and a full disk. The last ones cover answers and push messages,
 * which are queued when asked for and arrive only when the application runs a frame.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/local_analytics_service.hpp"
#include "platform/analytics/messaging_listener.hpp"
#include "platform/app/application.hpp"
#include "platform/base/log.hpp"

namespace {

using engine::LocalAnalyticsService;
using Strings = std::vector<std::string>;

// A last line without a newline is returned too, so a torn tail counts as a line. A file that
// cannot be opened gives an empty list.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Turns each call into one string, in order of arrival, so a test can compare everything heard
// with a plain list.
class Messages : public engine::MessagingListener {
public:
    Strings heard;
    void on_token_received(const std::string& token) override { heard.push_back("token " + token); }
    void on_message_received(const engine::PushMessage& m) override {
        std::string line =
            (m.opened_from_notification ? "opened from " : "received from ") + m.from;
        for (const auto& v : m.data) line += " [" + v + "]";
        heard.push_back(line);
    }
};

class AnalyticsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so dir is set. Removing it first clears
    // what an interrupted run may have left; the service under test then starts from an empty
    // folder.
    AnalyticsTest() {
        app.log().set_echo(false);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~AnalyticsTest() override { std::filesystem::remove_all(dir); }

    Strings error_lines() {
        Strings out;
        for (const auto& l : app.log().lines()) {
            if (l.level == engine::LogLevel::error) out.push_back(l.text);
        }
        return out;
    }

    // Naming the folder after the running test keeps tests apart when several run at once. A
    // parameterized test has a slash in its name, which makes the path one level deeper, so the
    // constructor needs create_directories.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("conedrive_analytics_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Built from dir, so it has to be declared after it.
    const std::filesystem::path file = dir / LocalAnalyticsService::file_name;
    engine::Application app{1, true};
};

TEST_F(AnalyticsTest, EachEventIsOneWellFormedLineAppendedAsItIsSent) {
    // Written before the service opens the file, to show that it appends and does not truncate.
    // The temporary stream closes at the end of the statement, so the line is on disk by then.
    std::ofstream(file) << R"({"time":"earlier","name":"Kept"})" << '\n';
    LocalAnalyticsService service(app, app.log(), file);
    // Quotes, backslashes and control characters must be escaped in JSON, while the accented name
    // is valid UTF-8. The explicit length of 8 keeps the zero byte: 3 letters, the zero and 4
    // letters; without it the string would end at "nul".
    const Strings names{"Level_Started_1", "quote \" and \\ backslash", "new\nline\ttab",
                        "Caf\xc3\xa9 \xe2\x9c\x93", std::string("nul\0byte", 8)};
    for (const auto& n : names) {
        service.log_event(n);
        EXPECT_EQ(read_lines(file).size(), 1 + service.events().size());  // flushed at once
    }
    service.log_event("bad \xff byte");
    const auto lines = read_lines(file);
    // The kept line, the five names and the bad one make seven.
    ASSERT_EQ(lines.size(), names.size() + 2);
    EXPECT_EQ(lines[0], R"({"time":"earlier","name":"Kept"})");
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The ordered type keeps the keys as they stand in the file. Plain json sorts them, which
        // would put "name" first and make the check on "time" below fail.
        const auto j = nlohmann::ordered_json::parse(lines[i]);
        ASSERT_EQ(j.size(), 2u) << lines[i];
        EXPECT_EQ(j.begin().key(), "time");
        EXPECT_TRUE(std::regex_match(j["time"].get<std::string>(), iso)) << lines[i];
        // The last line, at i = 6, holds the name with the bad byte, which does not come back as
        // it was sent and is checked after the loop.
        if (i <= names.size()) {
            EXPECT_EQ(j["name"], names[i - 1]);
        }
    }
    // The byte ff cannot occur in UTF-8; it comes back as the replacement character U+FFFD, which
    // is ef bf bd in UTF-8.
    EXPECT_EQ(nlohmann::json::parse(lines.back())["name"], "bad \xef\xbf\xbd byte");
    EXPECT_TRUE(error_lines().empty());
    EXPECT_EQ(service.events().size(), names.size() + 1);
}

struct NotAFile {
    const char* name;
    // Puts something other than a regular file where the events go; returns the path to use.
    std::function<std::filesystem::path(const std::filesystem::path& file)> make;
};

// GoogleTest finds this by argument type and prints the name in its messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const NotAFile& place, std::ostream* out) {
    *out << place.name;
}

class AnalyticsPlaceTest : public AnalyticsTest, public ::testing::WithParamInterface<NotAFile> {};

// A FIFO would hold start-up for ever if it were waited on.
TEST_P(AnalyticsPlaceTest, IsAnErrorLinePerEventNeverAWaitNorAnException) {
    // The place is made only now, inside the folder that the fixture's constructor has already
    // created.
    const std::filesystem::path place = GetParam().make(file);
    LocalAnalyticsService service(app, app.log(), place);
    EXPECT_FALSE(service.log_event("Play_Main_Menu"));
    EXPECT_FALSE(service.log_event("On_Rate_Main_Menu"));
    const Strings errors = error_lines();
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The reason after the colon differs from place to place and is left open.
    EXPECT_EQ(
        errors[0].rfind("Analytics: Error in Analytics: cannot write " + place.string() + ": ", 0),
        0u)
        << errors[0];
    // Events that could not be written are still remembered, in the order they were sent.
    EXPECT_EQ(service.events(), (Strings{"Play_Main_Menu", "On_Rate_Main_Menu"}));
}

INSTANTIATE_TEST_SUITE_P(, AnalyticsPlaceTest,
                         ::testing::Values(NotAFile{"Folder",
                                                    [](const std::filesystem::path& file) {
                                                        std::filesystem::create_directories(file);
                                                        return file;
                                                    }},
                                           NotAFile{"FifoWithoutAReader",
                                                    [](const std::filesystem::path& file) {
                                                        mkfifo(file.c_str(), 0644);
                                                        return file;
                                                    }},
                                           NotAFile{"Device",
                                                    [](const std::filesystem::path&) {
                                                        // This device can be opened for writing, but each
                                                        // write to it fails as on a full disk.
                                                        return std::filesystem::path("/dev/full");
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, AFifoWithAReaderIsRefusedToo) {
    mkfifo(file.c_str(), 0644);
    // With O_NONBLOCK the open returns at once although nobody writes. Now that a reader exists, a
    // non-blocking open for writing would succeed as well, so a failed open cannot be what refuses
    // this FIFO.
    const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    LocalAnalyticsService service(app, app.log(), file);
    EXPECT_FALSE(service.log_event("Play_Main_Menu"));
    char byte = 0;
    // The read gives 0 when no writer has the FIFO open and -1 when one does but has sent nothing.
    // A result of 1 means that a byte got through.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "wrote into the FIFO";
    ::close(reader);
    ASSERT_EQ(error_lines().size(), 1u);
    EXPECT_NE(error_lines()[0].find("not a regular file"), std::string::npos) << error_lines()[0];
}

TEST_F(AnalyticsTest, AFullFileIsRotatedKeepingOneOldFile) {
    std::filesystem::path old = file;
    old += ".1";
    // An old file is already there, so the rotation has to replace it.
    std::ofstream(old) << "older\n";
    const std::string line = R"({"time":"earlier","name":"Kept"})"
                             "\n";
    {
        std::ofstream out(file);
        // Stops when one more line would pass the limit, leaving less room than one such line
        // takes. The next event has a name of the same length and a longer time, so it cannot fit
        // and forces the rotation.
        for (std::uintmax_t n = 0; n + line.size() <= LocalAnalyticsService::max_file_bytes;
             n += line.size()) {
            out << line;
        }
    }
    const auto full = std::filesystem::file_size(file);
    LocalAnalyticsService service(app, app.log(), file);
    EXPECT_TRUE(service.log_event("Next"));
    // The old file now has the size of the full one, so "older" is gone.
    EXPECT_EQ(std::filesystem::file_size(old), full);
    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Next");
    EXPECT_TRUE(error_lines().empty());
}

TEST_F(AnalyticsTest, ALineLeftUnfinishedByAnEarlierRunIsCutOff) {
    // The second piece has no newline and stops inside the time, like a write that was cut short.
    std::ofstream(file) << R"({"time":"earlier","name":"Kept"})" << '\n'
                        << R"({"time":"2027-01-03)";
    LocalAnalyticsService service(app, app.log(), file);
    service.log_event("Next");
    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"time":"earlier","name":"Kept"})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Next");
}

// The file size limit fails writes past it as a full disk does, part of a line included. It
// applies to the whole process, so the service runs in a child; each exit code names a check.
TEST_F(AnalyticsTest, AFullDiskLeavesOnlyWholeLinesAndTheEventsAreSentOnceThereIsRoom) {
    { LocalAnalyticsService(app, app.log(), file).log_event("Before"); }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit raises this signal, which by default kills the process. When it
        // is ignored the write fails with an error, and the service can react to that.
        signal(SIGXFSZ, SIG_IGN);
        // A fresh log holds nothing from the parent, so the counts below come from this service
        // alone.
        engine::Log log;
        log.set_echo(false);
        auto sent = [&log](const std::string& name) {
            return std::count_if(log.lines().begin(), log.lines().end(),
                                 [&](const auto& l) { return l.text == "Analytics: " + name; });
        };
        {
            LocalAnalyticsService service(app, log, file);
            // Ten more bytes are less than any event line needs, so a write can get only partly
            // through. Just the soft limit is lowered; the hard one stays unlimited so that the
            // soft one can be raised again further down.
            rlimit fsize{static_cast<rlim_t>(std::filesystem::file_size(file) + 10), RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(10);
            if (service.log_event("Full_1") || service.log_event("Full_2")) _exit(11);
            if (service.pending() != 2 || sent("Full_1") != 0) _exit(12);
            for (const auto& line : read_lines(file)) {
                if (!nlohmann::json::accept(line)) _exit(13);
            }
            // Only "Before" may be there. The remains of a torn write would show up as a second
            // line.
            if (read_lines(file).size() != 1) _exit(13);
            // Two events already wait, so adding max_pending more pushes out the two oldest,
            // Full_1 and Full_2, and leaves nothing but "Many".
            for (std::size_t i = 0; i < LocalAnalyticsService::max_pending; ++i) {
                service.log_event("Many");
            }
            if (service.pending() != LocalAnalyticsService::max_pending) _exit(14);
            fsize.rlim_cur = RLIM_INFINITY;
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(10);
            // One successful call also sends everything kept, ahead of the new event: the parent
            // finds "Room" on the last line.
            if (!service.log_event("Room")) _exit(15);
            if (service.pending() != 0 || sent("Many") != 256) _exit(16);
        }
        // Leaves without running the parent's test framework or its exit handlers a second time in
        // the child. No destructors run here, so the block above ends the service first.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended by itself and not through a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0)
        << "10: no limit, 11: sent on a full disk, 12: not kept or logged as sent, 13: a torn "
           "line, 14: not bounded, 15: not sent once there was room, 16: kept ones not sent";
    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 2 + LocalAnalyticsService::max_pending);
    EXPECT_EQ(nlohmann::json::parse(lines.front())["name"], "Before");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Many");  // the oldest were dropped
    EXPECT_EQ(nlohmann::json::parse(lines.back())["name"], "Room");
}

TEST_F(AnalyticsTest, AnInjectedFailureThrowsOnceAndSendsNothing) {
    LocalAnalyticsService service(app, app.log(), file);
    // Arms a single failure: "Lost" throws and reaches neither the event list nor the file, and
    // the next event goes through as usual.
    service.fail_next_event();
    EXPECT_THROW(service.log_event("Lost"), LocalAnalyticsService::Failure);
    service.log_event("Sent");
    EXPECT_EQ(service.events(), Strings{"Sent"});
    EXPECT_EQ(read_lines(file).size(), 1u);
    service.clear_events();
    EXPECT_TRUE(service.events().empty());
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersOnTheFrameLoop) {
    LocalAnalyticsService service(app, app.log(), file);
    std::vector<engine::AnalyticsService::DependencyCheck> answers;
    service.check_dependencies([&answers](const auto& c) { answers.push_back(c); });
    // Set between the two questions. Each answer carries the status from when it was asked, so the
    // first still says "available" although both arrive in the same later frame.
    service.set_dependency_status("missing");
    service.check_dependencies([&answers](const auto& c) { answers.push_back(c); });
    EXPECT_TRUE(answers.empty());
    app.run_headless_frames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].usable);
    EXPECT_EQ(answers[0].status, "available");
    EXPECT_FALSE(answers[1].usable);
    EXPECT_EQ(answers[1].status, "missing");
}

TEST_F(AnalyticsTest, PushMessagesReachOnlyListenersSubscribedWhenTheyAreDelivered) {
    // Declared before the service so that both listeners outlive it. The optional lets the test
    // destroy the service early, while messages are still queued.
    Messages a, b;
    std::optional<LocalAnalyticsService> service(std::in_place, app, app.log(), file);
    service->subscribe(a);
    service->subscribe(a);  // once is enough
    service->subscribe(b);
    service->deliver_push(true, {"https://conedrive.example/one", "https://conedrive.example/two"});
    service->deliver_token("t-1");
    // The push and the token are queued but not yet delivered, so b hears neither.
    service->unsubscribe(b);
    EXPECT_TRUE(a.heard.empty());
    app.run_headless_frames(1);
    EXPECT_EQ(a.heard, (Strings{"opened from conedrive-local [https://conedrive.example/one] "
                                "[https://conedrive.example/two]",
                                "token t-1"}));
    EXPECT_TRUE(b.heard.empty());
    service->deliver_push(false, {});
    app.run_headless_frames(1);
    EXPECT_EQ(a.heard.back(), "received from conedrive-local");
    service->deliver_push(false, {"x"});
    service->check_dependencies([](const auto&) { FAIL() << "answered after the service went"; });
    // Whatever is still queued goes with the service. The next frame brings neither the push nor
    // the answer, and a stays at three entries.
    service.reset();
    app.run_headless_frames(1);
    EXPECT_EQ(a.heard.size(), 3u);
}

}  // namespace
