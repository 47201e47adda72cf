/*
 * Checks the analytics service that writes events to a local file and stands in for push
 * messaging. An event is handled at once: it is kept in memory and appended to the file as one
 * JSON line, and a write that fails becomes an error line in the log. Dependency answers, tokens
 * and push messages are instead queued and arrive when the application runs a frame. Each test has
 * its own folder, emptied before and removed after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/local_analytics_service.hpp"
#include "platform/analytics/messaging_listener.hpp"
#include "platform/app/application.hpp"

namespace {

using engine::LocalAnalyticsService;
using Strings = std::vector<std::string>;

// Splits on newlines, so a raw newline inside an event would show up as an extra line. A missing
// file gives an empty list.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Writes each callback as one string, with every data value in brackets after the sender, so order
// and content compare together.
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
    AnalyticsTest() {
        app.log().set_echo(false);
        // Clears what an interrupted run may have left, since old events would upset the line
        // counts.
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

    // Named after the running test, so different tests do not share a folder. It must be declared
    // before file, whose initialiser uses it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("conedrive_analytics_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    const std::filesystem::path file = dir / LocalAnalyticsService::file_name;
    engine::Application app{1, true};
};

TEST_F(AnalyticsTest, EachEventIsOneWellFormedLineAppendedAsItIsSent) {
    // A line from before the service exists shows that the file is appended to and not cut short.
    std::ofstream(file) << R"({"time":"earlier","name":"Kept"})" << '\n';
    LocalAnalyticsService service(app, app.log(), file);
    // These names hold characters that need escaping in JSON, multi-byte text and a zero byte. The
    // last is given its length, 8, because a plain literal would end at the zero.
    const Strings names{"Level_Started_1", "quote \" and \\ backslash", "new\nline\ttab",
                        "Caf\xc3\xa9 \xe2\x9c\x93", std::string("nul\0byte", 8)};
    for (const auto& n : names) {
        service.log_event(n);
        // The 1 is the line written beforehand. Reading while the service still has the file in
        // use shows that no event waits in a buffer.
        EXPECT_EQ(read_lines(file).size(), 1 + service.events().size());  // flushed at once
    }
    // The byte 0xff never occurs in valid UTF-8. The event must still give a readable line, with
    // the replacement character U+FFFD in its place.
    service.log_event("bad \xff byte");
    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), names.size() + 2);
    EXPECT_EQ(lines[0], R"({"time":"earlier","name":"Kept"})");
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    // Starts at 1 because the first line was written by the test and its time is not in the ISO
    // form.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The ordered type keeps the keys as they stand in the file. The plain one sorts them,
        // which would put name before time and hide the written order.
        const auto j = nlohmann::ordered_json::parse(lines[i]);
        ASSERT_EQ(j.size(), 2u) << lines[i];
        EXPECT_EQ(j.begin().key(), "time");
        EXPECT_TRUE(std::regex_match(j["time"].get<std::string>(), iso)) << lines[i];
        if (i <= names.size()) {
            EXPECT_EQ(j["name"], names[i - 1]);
        }
    }
    EXPECT_EQ(nlohmann::json::parse(lines.back())["name"], "bad \xef\xbf\xbd byte");
    EXPECT_TRUE(error_lines().empty());
    EXPECT_EQ(service.events().size(), names.size() + 1);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsAnErrorLinePerEventNeverAnException) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    LocalAnalyticsService service(app, app.log(), file);
    EXPECT_NO_THROW(service.log_event("Play_Main_Menu"));
    EXPECT_NO_THROW(service.log_event("On_Rate_Main_Menu"));
    const Strings errors = error_lines();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(
        errors[0].rfind("Analytics: Error in Analytics: cannot write " + file.string() + ": ", 0),
        0u)
        << errors[0];
    // Events are kept in memory even when the file cannot be written.
    EXPECT_EQ(service.events(), (Strings{"Play_Main_Menu", "On_Rate_Main_Menu"}));
}

TEST_F(AnalyticsTest, AFailingWriteIsAnErrorLineAndTheNextEventIsTriedAgain) {
    // This device opens normally and then refuses every write for lack of space, so it tests a
    // failing write where the folder above tests a failing open.
    ASSERT_TRUE(std::filesystem::exists("/dev/full")) << "no /dev/full here";
    LocalAnalyticsService service(app, app.log(), "/dev/full");
    service.log_event("Level_Failed_1");
    service.log_event("Level_Failed_2");
    const Strings errors = error_lines();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].rfind("Analytics: Error in Analytics: cannot write /dev/full: ", 0), 0u)
        << errors[1];
}

// The armed failure leaves no trace of its event in memory or in the file, and the next event goes
// through as usual.
TEST_F(AnalyticsTest, AnInjectedFailureThrowsOnceAndSendsNothing) {
    LocalAnalyticsService service(app, app.log(), file);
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
    // Changed while the first answer is still queued. That answer must keep the status from when
    // it was asked for, so one comes back available and the other missing.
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
    Messages a, b;
    std::optional<LocalAnalyticsService> service(std::in_place, app, app.log(), file);
    service->subscribe(a);
    service->subscribe(a);  // once is enough
    service->subscribe(b);
    service->deliver_push(true, {"https://conedrive.example/one", "https://conedrive.example/two"});
    service->deliver_token("t-1");
    // The push and the token are already queued for b, but it leaves before the frame and must
    // hear neither.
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
    // Both this message and the dependency check are still queued when the service is destroyed,
    // and the frame after it must run neither.
    service->deliver_push(false, {"x"});
    service->check_dependencies([](const auto&) { FAIL() << "answered after the service went"; });
    service.reset();
    app.run_headless_frames(1);
    // Three in all: the first push, the token and the push without data. Subscribing a twice did
    // not double them, and the last push was dropped.
    EXPECT_EQ(a.heard.size(), 3u);
}

}  // namespace
