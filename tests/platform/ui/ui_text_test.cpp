/*
 * Checks how UiText loads a JSON table of translated texts and how it picks a language code from
 * environment values. Each load test writes its JSON into a temporary folder, loads it against the
 * fixed key list and then looks at the texts and the error string. The bad-file table first loads
 * a good file into the same object, so a failed load can be seen to leave those texts alone. The
 * language table needs no files and passes the variables' values straight in as arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "../../temp_dir.hpp"
#include "platform/ui/ui_text.hpp"

namespace {

using engine::UiText;

// The keys a file may use. One may be absent, as "level_number" is below, but a key outside this
// list, such as "plya", makes the load fail.
constexpr std::string_view keys[] = {"play", "level_number"};

// Each test process writes in a folder of its own: the table's cases run side by side.
const std::filesystem::path& folder() {
    // Being static, the folder is made on the first call and shared by the later ones in this
    // process.
    static const std::filesystem::path dir = unique_temp_dir("conedrive_ui_text");
    return dir;
}

std::filesystem::path write(const std::string& name, const std::string& text) {
    const auto file = folder() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to load(). Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(UiText, ATranslationGivesItsTextsAndLeavesTheRestOut) {
    UiText text;
    std::string error;
    ASSERT_TRUE(text.load(write("ru.json", R"({"play": "ИГРАТЬ"})"), keys, error)) << error;
    ASSERT_NE(text.find("play"), nullptr);
    EXPECT_EQ(*text.find("play"), "ИГРАТЬ");
    EXPECT_EQ(text.find("level_number"), nullptr);
}

// The name serves as both the test's suffix and the file's stem; problem is a fragment looked for
// within the error, not the whole message.
struct BadFile {
    const char* name;
    const char* text;  // nullptr: no file
    const char* problem;
};

class UiTextBadFiles : public ::testing::TestWithParam<BadFile> {};

// A file with a problem is one line naming it, and the texts read before stay.
TEST_P(UiTextBadFiles, AreOneLineNamingTheFileAndChangeNothing) {
    UiText text;
    std::string error;
    ASSERT_TRUE(text.load(write("good.json", R"({"play": "JOUER"})"), keys, error));
    const BadFile& bad = GetParam();
    const auto file = bad.text != nullptr ? write(std::string(bad.name) + ".json", bad.text)
                                          : folder() / "missing.json";
    EXPECT_FALSE(text.load(file, keys, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(bad.problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    ASSERT_NE(text.find("play"), nullptr);
    EXPECT_EQ(*text.find("play"), "JOUER");
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiTextBadFiles,
    ::testing::Values(BadFile{"missing", nullptr, "cannot be read"},
                      BadFile{"cut_short", R"({"play": "JO)", "not one JSON object"},
                      BadFile{"a_list", R"(["play"])", "not one JSON object"},
                      BadFile{"unknown_key", R"({"play": "A", "plya": "B"})", "\"plya\" is not"},
                      BadFile{"a_number", R"({"play": 5})", "\"play\" must be a text"}),
    [](const auto& info) { return std::string(info.param.name); });

// A code of nullopt means that no translation is chosen.
struct LanguageCase {
    const char* language;  // LANGUAGE
    const char* all;       // LC_ALL
    const char* lang;      // LANG
    std::optional<std::string> code;
};

class UiTextLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(UiTextLanguage, IsTheFirstSetVariablesLanguageCode) {
    const LanguageCase& c = GetParam();
    // The third argument stays empty in all cases, so the choice is between the other three. With
    // "el:en" and LANG "ru_RU.UTF-8" the result is "el".
    EXPECT_EQ(UiText::language(c.language, c.all, "", c.lang), c.code);
}

// The code is what stands before "_", "@", "." or ":", so "sr@latin" gives "sr". English, the C
// and POSIX locales, an upper-case code and a path all give none.
INSTANTIATE_TEST_SUITE_P(Table, UiTextLanguage,
                         ::testing::Values(LanguageCase{"", "", "ru_RU.UTF-8", "ru"},
                                           LanguageCase{"el:en", "", "ru_RU.UTF-8", "el"},
                                           LanguageCase{"", "uk_UA", "ru_RU.UTF-8", "uk"},
                                           LanguageCase{"", "", "sr@latin", "sr"},
                                           LanguageCase{"", "", "en_GB.UTF-8", std::nullopt},
                                           LanguageCase{"", "", "C.UTF-8", std::nullopt},
                                           LanguageCase{"", "", "POSIX", std::nullopt},
                                           LanguageCase{"", "", "", std::nullopt},
                                           LanguageCase{"", "", "../../etc/x", std::nullopt},
                                           LanguageCase{"", "", "RU_ru", std::nullopt}));

}  // namespace
