/*
 * Checks how the advert settings are read from JSON, as text and as a file. Parsing gives either a
 * config or an error that begins with the file's name and the path of the faulty field. Loading
 * turns a file it cannot read or parse into one error line in the log and the built-in defaults.
 * Bad texts run through a table, bad files through real paths in a temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../temp_dir.hpp"
#include "platform/ads/ad_config.hpp"
#include "platform/base/log.hpp"

namespace {

using engine::AdConfig;

std::string with_placements(const std::string& entries) {
    return R"({"placements": [)" + entries + "]}";
}

// Each entry gives just its index, so the other fields take their defaults. An entry appended
// after these is the tenth, which errors call placements[9].
const std::string all_nine =
    R"({"index": 0}, {"index": 1}, {"index": 2}, {"index": 3}, {"index": 4}, {"index": 5},
       {"index": 6}, {"index": 7}, {"index": 8})";

struct BadFile {
    const char* name;
    std::string text;
    const char* error;  // after "ads.json: "
};

class BadAdsFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadAdsFile, IsRefusedNamingTheFileAndTheField) {
    std::string error;
    EXPECT_FALSE(AdConfig::parse(GetParam().text, "ads.json", error));
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test:
    // the wording after it, such as the list of banner positions, is left open.
    EXPECT_EQ(error.rfind(std::string("ads.json: ") + GetParam().error, 0), 0u) << error;
}

// Some cases also fix the order of the checks: NegativeIndex lacks most placements and CapNegative
// has none, yet the bad field is what gets reported. Size matters too: 1e400 fails in the JSON
// reader, while 99999999999999999999 is valid JSON and fails as an index. A newline in a key comes
// out escaped, which keeps the error on one line, and 100000 nested arrays must end as an ordinary
// error rather than exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAdsFile,
    ::testing::Values(
        BadFile{"NotJson", "{\"placements\": [", "not valid JSON"},
        BadFile{"NotAnObject", "[1, 2]", "(top level): expected an object"},
        BadFile{"NoPlacements", "{}", "placements: missing"},
        BadFile{"UnknownTopField", R"({"placement": []})", "placement: unknown field"},
        BadFile{"MissingIndex", with_placements(all_nine + R"(, {"banner": "top"})"),
                "placements[9].index: missing"},
        BadFile{"NegativeIndex", with_placements(R"({"index": -1})"),
                "placements[0].index: expected a whole number"},
        BadFile{"BadPosition", with_placements(R"({"index": 0, "banner": "middle"})"),
                "placements[0].banner: \"middle\": expected one of"},
        BadFile{"FlagNotBool", with_placements(R"({"index": 0, "rewarded": "yes"})"),
                "placements[0].rewarded: expected true or false"},
        BadFile{"MisspeltField", with_placements(R"({"index": 0, "intersitial": true})"),
                "placements[0].intersitial: unknown field"},
        BadFile{"Twice", with_placements(all_nine + R"(, {"index": 3})"),
                "placements[9].index: placement 3 twice"},
        BadFile{"GamePlacementMissing",
                with_placements(R"({"index": 0}, {"index": 1}, {"index": 2}, {"index": 3})"),
                "placements: no entry for placement 4"},
        BadFile{"NumberPastDouble", with_placements(R"({"index": 1e400})"),
                "not valid JSON: number overflow"},
        BadFile{"IndexPastLong", with_placements(R"({"index": 99999999999999999999})"),
                "placements[0].index: expected a whole number"},
        BadFile{"KeyWithNewline", R"({"place\nments": []})", "place\\nments: unknown field"},
        BadFile{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'),
                "(top level): expected an object"},
        BadFile{"CapNotAnObject", R"({"interstitial_cap": 90, "placements": []})",
                "interstitial_cap: expected an object"},
        BadFile{"CapMisspelt", R"({"interstitial_cap": {"every": 90}, "placements": []})",
                "interstitial_cap.every: unknown field"},
        BadFile{"CapNegative", R"({"interstitial_cap": {"every_seconds": -1}, "placements": []})",
                "interstitial_cap.every_seconds: expected seconds from 0 to 3600"},
        BadFile{"NotAWebLink", R"({"rate_us_link": "market://details?id=x", "placements": []})",
                "rate_us_link: \"market://details?id=x\" is not an http or https link"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdConfigFile, ReadsEveryFieldAndKeepsExtraPlacements) {
    std::string error;
    auto config = AdConfig::parse(
        R"({"more_apps_link": "https://example.com/dev", "placements": [)" + all_nine +
            R"(, {"index": 12, "name": "spin wheel", "banner": "top-left", "interstitial": false,
               "rewarded": false, "native": false, "icon": false}]})",
        "ads.json", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->more_apps_link(), "https://example.com/dev");
    EXPECT_EQ(config->rate_us_link(), AdConfig::defaults().rate_us_link());
    const AdConfig::Placement* p = config->placement(12);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "spin wheel");
    EXPECT_EQ(p->banner, AdConfig::BannerPosition::top_left);
    EXPECT_FALSE(p->interstitial || p->rewarded || p->native || p->icon);
    EXPECT_EQ(config->placement(3)->banner, AdConfig::BannerPosition::bottom);
    EXPECT_TRUE(config->placement(3)->rewarded);
    // Lookup goes by index, not by place in the list: the entry for 12 is the tenth, at position
    // 9, yet 9 finds nothing.
    EXPECT_EQ(config->placement(9), nullptr);
}

TEST(AdConfigFile, TheShippedFileHoldsEveryGamePlacement) {
    engine::Log log;
    log.set_echo(false);
    const AdConfig config =
        AdConfig::load(std::filesystem::path(CONEDRIVE_TEST_DIR) / "../content/ads.json", log);
    // A failed load would still return placements, those of the defaults, so the empty log is what
    // shows that the file itself was read.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    for (int i = 0; i < AdConfig::game_placements; ++i) EXPECT_NE(config.placement(i), nullptr);
}

TEST(AdConfigFile, ABadOrMissingFileIsOneErrorLineAndTheDefaults) {
    const std::filesystem::path dir = unique_temp_dir("conedrive_ad_config_test");
    ASSERT_FALSE(dir.empty());
    const auto bad = dir / "ads.json";
    std::ofstream(bad) << R"({"placements": [{"index": 0, "banner": "side"}]})";
    // Opening a fifo for reading normally waits for a writer. None comes here, so a load that
    // simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    std::filesystem::create_directories(dir / "folder.json");
    for (const auto& file : {bad, dir / "missing.json", dir / "fifo.json", dir / "folder.json"}) {
        // A new log for each file, so the count of one is that file's own.
        engine::Log log;
        log.set_echo(false);
        const AdConfig config = AdConfig::load(file, log);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::error);
        EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos)
            << log.lines()[0].text;
        EXPECT_EQ(config.placements().size(), AdConfig::defaults().placements().size());
        EXPECT_EQ(config.placement(0)->banner, AdConfig::BannerPosition::bottom);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
