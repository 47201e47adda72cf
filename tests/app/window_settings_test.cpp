/*
 * Checks how the game's settings are read from and written to their JSON file. The table-driven
 * test puts a file, or something else, at the settings path, loads it, and compares both the
 * resulting values and the log lines with the row. From there it takes one of three ways: no error
 * expected, some fields bad and the file left alone, or the whole file unusable and replaced by
 * defaults. The plain tests below it cover a first start and round trips through to_json and
 * parse. Each table test has its own temporary folder and log, so the lines it counts come from
 * its own load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "../temp_dir.hpp"
#include "platform/app/settings.hpp"
#include "platform/base/log.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// One row of the table. It is an aggregate filled by position, so a new field belongs at the end
// with a default value; put elsewhere, it would shift the meaning of the rows already written.
struct SettingsCase {
    const char* name;
    const char* json;     // nullptr: no file at all
    const char* problem;  // part of each error line; nullptr: none
    int width;            // what the loaded settings say
    bool fullscreen;
    bool ad_simulation;
    const char* store_page;  // nullptr: the default
    // Makes what stands at the file's place when plain text cannot (a FIFO, a folder).
    void (*make)(const fs::path&) = nullptr;
    // Bad fields fall back alone: the file stays as written, one error line each.
    int bad_fields = 0;
    const char* unknown = nullptr;  // the one line naming unknown fields holds this
    float render_scale = 0.0f;      // 0: auto
};

// Opening a FIFO for reading normally blocks until a writer comes, and none ever does here, so a
// loader that simply opened the path would hang.
void make_fifo(const fs::path& p) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
}
// The inner folder makes this one non-empty, so it cannot be cleared away with a plain single
// remove.
void make_folder(const fs::path& p) {
    fs::create_directories(p / "inside");
}
// The text is valid JSON with 10 << 20 = 10,485,760 bytes of padding, so size is the one thing
// that can be held against it. Its width of 800 would show up in the result if it were parsed; the
// row expects 1280.
void make_huge(const fs::path& p) {
    std::ofstream out(p);
    out << "{\"window\": {\"width\": 800}, \"pad\": \"" << std::string(10u << 20, 'x') << "\"}";
}
// Balanced brackets, so this is valid JSON nested 100,000 deep. A parser that recurses once per
// level could run out of stack; the row expects the same complaint as for a short top-level list.
void make_deep(const fs::path& p) {
    std::ofstream(p) << std::string(100000, '[') << std::string(100000, ']');
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest builds a new fixture for each row, so neither the folder nor the log carries over
// from one row to the next.
class SettingsFile : public ::testing::TestWithParam<SettingsCase> {
protected:
    // The row's name becomes part of the folder's name, so it must be usable in a path. A fatal
    // failure here makes GoogleTest skip the test body, which therefore never works with an empty
    // dir_.
    void SetUp() override {
        dir_ = unique_temp_dir("settings_" + std::string(GetParam().name));
        ASSERT_FALSE(dir_.empty());
        log_.set_echo(false);
    }
    void TearDown() override {
        // With an error code remove_all reports failure without throwing, so a folder that cannot
        // be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A path that cannot be opened gives an empty string rather than an error.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
    engine::Log log_;
};

// A row with a problem and bad_fields 0 expects the whole file to be refused and every setting to
// be the default. With bad_fields above 0 only those fields fall back: width_as_text expects the
// default width 1280 but keeps fullscreen true from the same file. The problem text must occur in
// each error line, so a row with two bad fields gives just their shared part, "window.", which
// fits both width and height.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFile,
    ::testing::Values(
        SettingsCase{"missing", nullptr, nullptr, 1280, false, true, nullptr},
        SettingsCase{"good",
                     R"({"window": {"width": 1600, "height": 900, "fullscreen": true},
                         "links": {"store_page": "https://example.com/cone"},
                         "ads": {"simulate": false}, "graphics": {"render_scale": 0.75}})",
                     nullptr, 1600, true, false, "https://example.com/cone", nullptr, 0, nullptr,
                     0.75f},
        SettingsCase{"scale_auto", R"({"graphics": {"render_scale": "auto"}})", nullptr, 1280,
                     false, true, nullptr},
        SettingsCase{"scale_full", R"({"graphics": {"render_scale": 1}})", nullptr, 1280, false,
                     true, nullptr, nullptr, 0, nullptr, 1.0f},
        SettingsCase{
            "scale_too_small", R"({"graphics": {"render_scale": 0.1}})",
            "graphics.render_scale: must be \"auto\" or a number from 0.25 to 1; using the "
            "default, auto",
            1280, false, true, nullptr, nullptr, 1},
        SettingsCase{"scale_past_full",
                     R"({"graphics": {"render_scale": 1.5}, "window": {"width": 900}})",
                     "graphics.render_scale", 900, false, true, nullptr, nullptr, 1},
        SettingsCase{"scale_as_word", R"({"graphics": {"render_scale": "half", "dpi": 2}})",
                     "graphics.render_scale", 1280, false, true, nullptr, nullptr, 1,
                     "graphics.dpi: not a setting of this game"},
        SettingsCase{"partial", R"({"window": {"width": 800}})", nullptr, 800, false, true,
                     nullptr},
        SettingsCase{"unknown_fields_are_named",
                     R"({"theme": "dark", "window": {"dpi": 2, "width": 900}})", nullptr, 900,
                     false, true, nullptr, nullptr, 0,
                     "theme, window.dpi: not settings of this game"},
        SettingsCase{"broken_json", "{\n  \"window\": {\"width\": 800,,}\n}",
                     "not valid JSON at line 2", 1280, false, true, nullptr},
        SettingsCase{"empty_file", "", "not valid JSON", 1280, false, true, nullptr},
        SettingsCase{"not_an_object", "[1, 2]", "one JSON object", 1280, false, true, nullptr},
        SettingsCase{"width_as_text", R"({"window": {"width": "big", "fullscreen": true}})",
                     "window.width: must be a whole number", 1280, true, true, nullptr, nullptr, 1},
        SettingsCase{"width_too_small", R"({"window": {"width": 10}, "ads": {"simulate": false}})",
                     "window.width", 1280, false, false, nullptr, nullptr, 1},
        SettingsCase{"fullscreen_as_number", R"({"window": {"width": 900, "fullscreen": 1}})",
                     "window.fullscreen: must be true or false; using the default, false", 900,
                     false, true, nullptr, nullptr, 1},
        SettingsCase{"section_as_list", R"({"links": [], "window": {"width": 800}})",
                     "links: must be an object", 800, false, true, nullptr, nullptr, 1},
        SettingsCase{"link_as_number",
                     R"({"links": {"privacy_policy": 5, "store_page": "https://example.com/c"}})",
                     "links.privacy_policy", 1280, false, true, "https://example.com/c", nullptr,
                     1},
        SettingsCase{"link_not_web",
                     R"({"links": {"developer_page": "ftp://x"}, "window": {"fullscreen": true}})",
                     "links.developer_page: must start with http", 1280, true, true, nullptr,
                     nullptr, 1},
        SettingsCase{"simulate_as_text",
                     R"({"ads": {"simulate": "yes"}, "window": {"width": 999}})", "ads.simulate",
                     999, false, true, nullptr, nullptr, 1},
        SettingsCase{"width_past_int",
                     R"({"window": {"width": 99999999999999999999, "fullscreen": true}})",
                     "window.width", 1280, true, true, nullptr, nullptr, 1},
        SettingsCase{"two_bad_fields_and_an_unknown_one",
                     R"({"window": {"width": "big", "height": 0, "fulscreen": true},
                         "ads": {"simulate": false}})",
                     "window.", 1280, false, false, nullptr, nullptr, 2,
                     "window.fulscreen: not a setting of this game"},
        SettingsCase{"volume_too_loud", R"({"sound": {"music": 101}, "window": {"width": 900}})",
                     "sound.music: must be a whole number from 0 to 100; using the default, 100",
                     900, false, true, nullptr, nullptr, 1},
        SettingsCase{"volume_below_silence", R"({"sound": {"effects": -1}})", "sound.effects", 1280,
                     false, true, nullptr, nullptr, 1},
        SettingsCase{"window_far_off", R"({"window": {"x": 99999, "y": 0, "width": 900}})",
                     "window.x: must be a whole number from -16384 to 16384; using a centred "
                     "window",
                     900, false, true, nullptr, nullptr, 1},
        SettingsCase{"key_unknown", R"({"keys": {"gas": "Hyperdrive"}})",
                     "keys.gas: \"Hyperdrive\" is no key; using the default, W", 1280, false, true,
                     nullptr, nullptr, 1},
        SettingsCase{"key_kept", R"({"keys": {"brake": "F12"}})", "keys.brake: F12 is kept", 1280,
                     false, true, nullptr, nullptr, 1},
        SettingsCase{"key_twice", R"({"keys": {"gas": "G", "left": "G"}})",
                     "keys.left: G drives another action already; using the default, A", 1280,
                     false, true, nullptr, nullptr, 1},
        SettingsCase{"key_as_number", R"({"keys": {"reverse": 21}})", "keys.reverse", 1280, false,
                     true, nullptr, nullptr, 1},
        SettingsCase{"number_past_double", R"({"window": {"width": 1e400}})", "too large", 1280,
                     false, true, nullptr},
        SettingsCase{"invalid_utf8", "{\"links\": {\"store_page\": \"https://\xff\xfe\"}}",
                     "not UTF-8", 1280, false, true, nullptr},
        SettingsCase{"fifo", "", "not a regular file", 1280, false, true, nullptr, make_fifo},
        SettingsCase{"folder", "", "is a folder", 1280, false, true, nullptr, make_folder},
        SettingsCase{"ten_megabytes", "", "too large", 1280, false, true, nullptr, make_huge},
        SettingsCase{"deep_nesting", "", "one JSON object", 1280, false, true, nullptr,
                     make_deep}));

TEST_P(SettingsFile, LoadsOrHealsWithOneErrorLine) {
    const SettingsCase& c = GetParam();
    const fs::path file = dir_ / Settings::file_name;
    // A maker takes precedence, so the empty json in those rows is never written. When both are
    // null nothing is created, which is the missing row.
    if (c.make != nullptr) {
        c.make(file);
    } else if (c.json != nullptr) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load below.
        std::ofstream(file) << c.json;
    }

    const Settings s = Settings::load_or_create(dir_, log_);
    EXPECT_EQ(s.window_width, c.width);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.ad_simulation, c.ad_simulation);
    EXPECT_EQ(s.store_page_url, c.store_page ? c.store_page : Settings{}.store_page_url);
    // Exact comparison of floats works because the scales in the table, 0, 0.75 and 1, have exact
    // binary forms.
    EXPECT_EQ(s.render_scale, c.render_scale);
    // What the game writes back reads as the same.
    std::string reread;
    const auto written = Settings::parse(s.to_json(), reread);
    ASSERT_TRUE(written.has_value()) << reread;
    EXPECT_EQ(written->render_scale, s.render_scale);

    std::vector<std::string> errors;
    int unknown_lines = 0;
    // Unknown fields are looked for at any log level but counted apart from errors. The
    // unknown_fields_are_named row has no problem, so its line must be logged below error level or
    // the emptiness check further down fails.
    for (const auto& line : log_.lines()) {
        if (line.level == engine::LogLevel::error) errors.push_back(line.text);
        if (c.unknown != nullptr && line.text.find(c.unknown) != std::string::npos) {
            ++unknown_lines;
            // Position 0 means the line starts with the file's path; for errors it is enough that
            // the path occurs somewhere.
            EXPECT_EQ(line.text.find(file.string()), 0u) << line.text;
        }
    }
    EXPECT_EQ(unknown_lines, c.unknown != nullptr ? 1 : 0);
    if (c.problem == nullptr) {
        // The streamed part is evaluated only when the expectation fails, so at(0) is not reached
        // with an empty list.
        EXPECT_TRUE(errors.empty()) << errors.at(0);
        return;
    }
    // A file refused as a whole gives exactly one error, however much is wrong inside it.
    EXPECT_EQ(errors.size(), c.bad_fields > 0 ? static_cast<std::size_t>(c.bad_fields) : 1u);
    for (const std::string& error : errors) {
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        // Each error has to stay on one line, even for broken_json, whose own text spans several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    if (c.bad_fields > 0) {
        // The player's file is theirs to mend; the next launch reads it the same way.
        EXPECT_EQ(read(file), c.json);
        for (const auto& entry : fs::directory_iterator(dir_)) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("settings.json.broken-"));
        }
        // A fresh log and a second load from the same folder stand for the next launch.
        engine::Log again;
        again.set_echo(false);
        EXPECT_EQ(Settings::load_or_create(dir_, again).to_json(), s.to_json());
        return;
    }
    // The broken file is kept aside for the player, unless too large to be anyone's writing,
    // and the next launch reads the defaults.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename().string().starts_with("settings.json.broken-")) {
            aside.push_back(entry.path());
        }
    }
    // This must be a fatal check, since at(0) below needs an entry. Only the ten-megabyte file
    // leaves nothing aside.
    ASSERT_EQ(aside.size(), c.make == make_huge ? 0u : 1u);
    // Rows with a maker have no text to compare, and reading the FIFO that was set aside would
    // block.
    if (c.make == nullptr) {
        EXPECT_EQ(read(aside.at(0)), c.json);
    }
    // The replacement is compared as text, so it must match what a default Settings writes, byte
    // for byte.
    EXPECT_EQ(read(file), Settings{}.to_json());
    engine::Log again;
    again.set_echo(false);
    Settings::load_or_create(dir_, again);
    for (const auto& line : again.lines()) EXPECT_NE(line.level, engine::LogLevel::error);
}

TEST(Settings, AFirstStartWritesDefaultsThatReadBackTheSame) {
    // The "new" folder does not exist yet, so the load has to create the folder as well as the
    // file.
    const fs::path dir = fs::path(unique_temp_dir("settings_first_start")) / "new";
    engine::Log log;
    log.set_echo(false);
    Settings::load_or_create(dir, log);
    ASSERT_TRUE(fs::exists(dir / Settings::file_name));
    std::string error;
    std::ifstream in(dir / Settings::file_name);
    std::stringstream text;
    text << in.rdbuf();
    const auto again = Settings::parse(text.str(), error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->to_json(), Settings{}.to_json());
    // A literal height pins the default itself; the comparison with Settings{} would hold for any
    // default.
    EXPECT_EQ(again->window_height, 720);
    // The temporary folder is the parent of dir, so removing dir alone would leave it behind.
    fs::remove_all(dir.parent_path());
}

// What the options change comes back as it was left at the next start.
TEST(Settings, ChangedValuesReadBackTheSame) {
    Settings s;
    // Zero is a valid volume at the edge of the range and must not come back as the default 100.
    s.music_volume = 0;
    s.effects_volume = 35;
    // Negative positions are valid: the table gives the range as -16384 to 16384.
    s.window_x = -1200;
    s.window_y = 40;
    // Gas gives up its default W first, leaving that key free for brake on the next line. The
    // order matters because one key may not drive two actions, as the key_twice row shows.
    s.keys.assign(engine::KeyBindings::gas, engine::KeyBindings::key_named("I"));
    s.keys.assign(engine::KeyBindings::brake, engine::KeyBindings::key_named("W"));
    std::string error;
    const auto again = Settings::parse(s.to_json(), error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->music_volume, 0);
    EXPECT_EQ(again->effects_volume, 35);
    EXPECT_EQ(again->keys, s.keys);
    EXPECT_EQ(again->window_x, -1200);
    EXPECT_EQ(again->window_y, 40);
    // Checked by name as well, because the name is the form in which the file holds a key.
    EXPECT_EQ(engine::KeyBindings::key_name(again->keys.key(engine::KeyBindings::brake)), "W");
    EXPECT_EQ(again->to_json(), s.to_json());
}

// A field this game does not know, at the top or in a section, is written back as it was,
// so a newer copy's settings survive this one saving the window's size.
TEST(Settings, UnknownFieldsAreWrittenBack) {
    std::string error;
    // Three kinds of oddity in one text: an unknown object at the top, an unknown field beside a
    // known one, and a known section that holds a list. None of them makes parse return empty.
    auto s = Settings::parse(
        R"({"theme": {"name": "dark"}, "window": {"dpi": 2, "width": 900}, "sound": [1]})", error);
    ASSERT_TRUE(s.has_value()) << error;
    s->window_width = 1000;
    // Filled by the second parse, so it describes the text that was written back, not the
    // original.
    Settings::Reading reading;
    const auto again = Settings::parse(s->to_json(), error, &reading);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->window_width, 1000);
    // Comparing whole vectors also fixes the order, top-level name before section field, and shows
    // that nothing else is reported as unknown.
    EXPECT_EQ(reading.unknown_fields, (std::vector<std::string>{"theme", "window.dpi"}));
    // A known section that was not an object is written as the game's own.
    EXPECT_TRUE(reading.bad_fields.empty()) << reading.bad_fields.at(0);
    // Writing, reading and writing again must give the same text, so repeated saves neither lose
    // nor pile up unknown fields.
    EXPECT_EQ(again->to_json(), s->to_json());
}

}  // namespace
