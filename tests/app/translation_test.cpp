#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../temp_dir.hpp"

namespace {

// The game run headless on `script` with CONEDRIVE_TEXT naming `translation`; its output
// in dir/out.
int run_with_translation(const std::filesystem::path& dir, const std::string& translation,
                         const std::string& script) {
    std::ofstream(dir / "texts.json", std::ios::binary) << translation;
    std::ofstream(dir / "check.scn") << script;
    const std::string command =
        "CONEDRIVE_TEXT='" + (dir / "texts.json").string() +
        "' ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy '" +
        std::string(CONEDRIVE_BINARY) + "' --headless --script '" + (dir / "check.scn").string() +
        "' --data-dir '" + (dir / "data").string() + "' > '" + (dir / "out").string() + "' 2>&1";
    return std::system(command.c_str());
}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a translation holds is shown, with the values filled in; what it leaves out is English.
TEST(Translation, ShowsItsTextsAndEnglishForTheRest) {
    const std::filesystem::path dir = unique_temp_dir("conedrive_translation");
    ASSERT_FALSE(dir.empty());
    const int status = run_with_translation(
        dir, R"({"accept": "Принять", "level_number": "Уровень {}"})",
        "frames 3\n"
        "expect text PrivacyManager.privacypanal/AcceptButton/Text \"Принять\"\n"
        "expect text PrivacyManager.privacypanal/Title \"Your privacy\"\n"
        "load 1\nframes 3\npref levelsunlocked 9\ncall Gamemng.onlevelclick 8\nwait 2.5\n"
        "expect text Levelm.levelnumbertext \"Уровень 09\"\n");
    EXPECT_EQ(status, 0) << read(dir / "out");
    std::filesystem::remove_all(dir);
}

// A broken file is one error line naming it, and the game plays on in English.
TEST(Translation, ABrokenFileIsOneLineAndTheGameStaysEnglish) {
    const std::filesystem::path dir = unique_temp_dir("conedrive_translation_broken");
    ASSERT_FALSE(dir.empty());
    const int status = run_with_translation(
        dir, R"({"accept": "Принять", "acept": "x"})",
        "frames 3\nexpect text PrivacyManager.privacypanal/AcceptButton/Text \"Accept\"\n");
    const std::string out = read(dir / "out");
    EXPECT_EQ(status, 0) << out;
    const std::string line =
        (dir / "texts.json").string() + ": \"acept\" is not a text of the game";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

}  // namespace
