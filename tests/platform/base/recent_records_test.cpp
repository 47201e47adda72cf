/*
 * Puts three keepers of records, the log, the analytics events and the ad calls, through one test.
 * Each is wrapped in closures to write, read and clear, so the test needs to know nothing of their
 * types. It writes far more records than are kept, each with its own number as text, so that the
 * text at any position shows how many went before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_service.hpp"
#include "platform/analytics/local_analytics_service.hpp"
#include "platform/app/application.hpp"
#include "platform/base/log.hpp"

namespace {

// What a long session keeps for its readers (the log's lines, the analytics events, the
// ad calls): the newest ones, with a count of those gone, so memory stays flat and a reader
// that numbers records from the start keeps its place.
struct Kept {
    std::vector<std::string> records;
    // Counts every record gone since the start, whether pushed out by newer ones or cleared.
    std::size_t dropped;
};

// The closures made below share ownership of what they wrap, so it lives as long as any of them.
// The test's keeper is a local and is destroyed before the fixture's application, which two of the
// services are built on.
struct Keeper {
    std::function<void(int)> write;
    std::function<Kept()> read;
    std::function<void()> clear;
};

struct Row {
    const char* name;
    // The number of newest records that must remain; up to twice as many may be held.
    std::size_t recent;
    std::function<Keeper(engine::Application&)> make;
};

class RecentRecords : public ::testing::TestWithParam<Row> {
protected:
    RecentRecords() { app.log().set_echo(false); }
    engine::Application app{1, true};
};

TEST_P(RecentRecords, KeepsTheNewestAndCountsTheRest) {
    const Keeper keeper = GetParam().make(app);
    const std::size_t recent = GetParam().recent;
    // Enough to force dropping, and not a multiple of recent. With recent at 100 this writes 507,
    // of which 100 to 200 stay and 307 to 407 are counted as dropped.
    const int total = static_cast<int>(5 * recent + 7);
    for (int i = 0; i < total; ++i) keeper.write(i);

    const Kept kept = keeper.read();
    EXPECT_GE(kept.records.size(), recent);
    EXPECT_LE(kept.records.size(), 2 * recent);
    EXPECT_EQ(kept.dropped + kept.records.size(), static_cast<std::size_t>(total));
    // Record k of all written sits at k - dropped.
    EXPECT_EQ(kept.records.front(), std::to_string(kept.dropped));
    EXPECT_EQ(kept.records.back(), std::to_string(total - 1));

    // Clearing must count as dropping and not restart the numbering: the next record, number
    // total, sits at index 0, which is total - dropped.
    keeper.clear();
    keeper.write(total);
    const Kept after = keeper.read();
    ASSERT_EQ(after.records.size(), 1u);
    EXPECT_EQ(after.dropped, static_cast<std::size_t>(total));
    EXPECT_EQ(after.records.front(), std::to_string(total));
}

Keeper log_keeper(engine::Application&) {
    // A log of its own, not the application's, so that only the test's lines are counted.
    auto log = std::make_shared<engine::Log>();
    log->set_echo(false);
    return {[log](int i) { log->info(std::to_string(i)); },
            [log] {
                Kept kept{{}, log->dropped()};
                for (const auto& line : log->lines()) kept.records.push_back(line.text);
                return kept;
            },
            [log] { log->clear(); }};
}

Keeper analytics_keeper(engine::Application& app) {
    const auto file = std::filesystem::temp_directory_path() / "conedrive_recent_records.jsonl";
    // The path is the same on each run, so a file left by an earlier one is removed before the
    // service is made.
    std::filesystem::remove(file);
    auto service = std::make_shared<engine::LocalAnalyticsService>(app, app.log(), file);
    return {[service](int i) { service->log_event(std::to_string(i)); },
            [service] {
                return Kept{service->events(), service->events_dropped()};
            },
            [service] { service->clear_events(); }};
}

Keeper ads_keeper(engine::Application& app) {
    auto service = std::make_shared<engine::SimulatedAdService>(app, engine::AdConfig{}, true);
    // Each call names its placement, so the number written is the one read back.
    return {[service](int i) { service->show_interstitial(i); },
            [service] {
                Kept kept{{}, service->calls_dropped()};
                for (const auto& call : service->calls()) {
                    // Takes what follows the first colon. Without a colon, npos + 1 wraps to 0 and
                    // the whole text is kept, which would then fail the comparison with the
                    // number.
                    kept.records.push_back(call.substr(call.find(':') + 1));
                }
                return kept;
            },
            [service] { service->clear_calls(); }};
}

INSTANTIATE_TEST_SUITE_P(
    LongSession, RecentRecords,
    ::testing::Values(Row{"Log", engine::Log::recent_lines, log_keeper},
                      Row{"Analytics", engine::LocalAnalyticsService::recent_events,
                          analytics_keeper},
                      Row{"Ads", engine::SimulatedAdService::recent_calls, ads_keeper}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
