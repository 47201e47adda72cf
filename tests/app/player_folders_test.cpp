/*
 * Checks where the game keeps a player's files: the four folders chosen from the XDG variables or
 * a flag, the pictures folder, and the move of files out of an older single folder. The choice
 * tests change this process's environment through a guard that puts it back when the test ends.
 * The move tests build a small tree below a temporary folder and call the mover directly. The last
 * test starts the game binary on such a tree, then reads back the files, the log and the saved
 * level.
 */
#include "app/player_folders.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "../temp_dir.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "window_test_display.hpp"

namespace fs = std::filesystem;

namespace {

// Sets the variables for one test and puts back what was there.
class Environment {
public:
    // A null value unsets the variable. The old value is copied into a string before setenv or
    // unsetenv runs, because the pointer from getenv may not outlive the change.
    void set(const char* name, const char* value) {
        const char* was = std::getenv(name);
        saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        // Goes backwards so that a name set twice ends as it began. After HOME is set to a and
        // then to b, the list holds the first value and then a; undoing it forwards would leave a
        // behind.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    // In the order of the calls. An empty optional means the variable was not set at all, which is
    // not the same as set to an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison of texts.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An ofstream makes no folders, so the parents are made first. The temporary stream closes at the
// end of its statement, so the text can be read back at once.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct FolderCase {
    const char* name;
    const char* data_home;  // XDG_DATA_HOME; the other three are unset
    // When empty, the XDG variables decide.
    const char* flag;
    PlayerFolders expected;
};

class PlayerFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PlayerFolderChoice, FollowsTheXdgVariablesOrTheFlag) {
    Environment env;
    env.set("HOME", "/home/p");
    env.set("XDG_DATA_HOME", GetParam().data_home);
    // The session running the tests may have these set, which would change the expected paths.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.set(v, nullptr);
    const PlayerFolders got = player_folders(GetParam().flag);
    const PlayerFolders& want = GetParam().expected;
    EXPECT_EQ(got.data, want.data);
    EXPECT_EQ(got.config, want.config);
    EXPECT_EQ(got.cache, want.cache);
    EXPECT_EQ(got.state, want.state);
}

// What the test expects for HOME=/home/p wherever no usable XDG variable says otherwise.
const PlayerFolders home_defaults{"/home/p/.local/share/conedrive", "/home/p/.config/conedrive",
                                  "/home/p/.cache/conedrive", "/home/p/.local/state/conedrive"};

// With XDG_DATA_HOME at /xdg/data only the data folder changes, to /xdg/data/conedrive. The flag
// /d wins over that variable and names all four folders as it stands, with no conedrive added
// below it.
INSTANTIATE_TEST_SUITE_P(
    Folders, PlayerFolderChoice,
    ::testing::Values(FolderCase{"HomeDefaults", nullptr, "", home_defaults},
                      FolderCase{"DataHomeSet",
                                 "/xdg/data",
                                 "",
                                 {"/xdg/data/conedrive", "/home/p/.config/conedrive",
                                  "/home/p/.cache/conedrive", "/home/p/.local/state/conedrive"}},
                      // The XDG rules say a relative path is to be ignored.
                      FolderCase{"RelativeDataHomeIgnored", "rel/data", "", home_defaults},
                      FolderCase{
                          "DataDirFlagHoldsAll", "/xdg/data", "/d", {"/d", "/d", "/d", "/d"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PicturesCase {
    const char* name;
    const char* pictures_env;  // XDG_PICTURES_DIR
    const char* user_dirs;     // the config home's user-dirs.dirs; nullptr: none
    const char* expected;      // under HOME when relative
};

class PicturesFolder : public ::testing::TestWithParam<PicturesCase> {};

TEST_P(PicturesFolder, FollowsTheUsersPicturesFolder) {
    const fs::path home = unique_temp_dir("conedrive_pictures_home");
    ASSERT_FALSE(home.empty());
    Environment env;
    env.set("HOME", home.c_str());
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_PICTURES_DIR", GetParam().pictures_env);
    // XDG_CONFIG_HOME is unset above, so the config home is .config below the temporary HOME, and
    // the file has to lie there to be found.
    if (GetParam().user_dirs) write(home / ".config" / "user-dirs.dirs", GetParam().user_dirs);
    const fs::path expected = fs::path(GetParam().expected).is_absolute()
                                  ? fs::path(GetParam().expected)
                                  : home / GetParam().expected;
    EXPECT_EQ(pictures_folder(), expected);
    fs::remove_all(home);
}

// The variable wins over the file: with /shots in the one and $HOME/Bilder in the other, /shots is
// expected. $HOME inside the file stands for the HOME set by the test, and a relative entry such
// as pics is passed over for the default, Pictures.
INSTANTIATE_TEST_SUITE_P(
    Folders, PicturesFolder,
    ::testing::Values(
        PicturesCase{"Default", nullptr, nullptr, "Pictures"},
        PicturesCase{"Variable", "/shots", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/shots"},
        PicturesCase{"UserDirs", nullptr,
                     "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                     "Bilder"},
        PicturesCase{"UserDirsOutsideHome", nullptr, "XDG_PICTURES_DIR=\"/data/pics\"\n",
                     "/data/pics"},
        PicturesCase{"UserDirsRelative", nullptr, "XDG_PICTURES_DIR=\"pics\"\n", "Pictures"}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives each test a root of its own. The new folders and the old one are only named here, not
// made, so a test can tell what the mover creates.
class OldFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = unique_temp_dir("conedrive_folders");
        ASSERT_FALSE(root_.empty());
        folders_ = {root_ / "data" / "conedrive", root_ / "config" / "conedrive",
                    root_ / "cache" / "conedrive", root_ / "state" / "conedrive"};
        // The old folder lies inside the new data folder, as root/data/conedrive/conedrive, so
        // removing it must not take its parent along.
        old_ = folders_.data / "conedrive";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    PlayerFolders folders_;
    fs::path old_;
};

// Every file of the old single folder reaches its new place whole, and the old folder goes.
TEST_F(OldFolder, MovesEachFileToItsNewFolder) {
    const std::pair<const char*, fs::path> files[] = {
        {"prefs.sqlite3", folders_.data},   {"prefs.sqlite3-wal", folders_.data},
        {"analytics.jsonl", folders_.data}, {"prefs.sqlite3.damaged-20260101", folders_.data},
        {"settings.json", folders_.config}, {"shaders/a.bin", folders_.cache}};
    // Each file holds its own name as text, so a file that ends up in another's place is noticed.
    for (const auto& [name, to] : files) write(old_ / name, std::string("was ") + name);

    const auto notes = move_old_files(old_, folders_);

    for (const auto& [name, to] : files) EXPECT_EQ(read(to / name), std::string("was ") + name);
    EXPECT_FALSE(fs::exists(old_));
    // The mover can change folders_.data, as it does when the store has to stay behind. After a
    // full move it must still name the new folder.
    EXPECT_EQ(folders_.data, root_ / "data" / "conedrive");
    EXPECT_EQ(notes.size(), 6u);  // shaders/ moves as one folder
}

// A newer game already wrote the new place: that stays, and so does the old file.
TEST_F(OldFolder, KeepsWhatTheNewFolderAlreadyHas) {
    write(old_ / "prefs.sqlite3", "old");
    write(folders_.data / "prefs.sqlite3", "new");
    const auto notes = move_old_files(old_, folders_);
    EXPECT_EQ(read(folders_.data / "prefs.sqlite3"), "new");
    EXPECT_EQ(read(old_ / "prefs.sqlite3"), "old");
    EXPECT_EQ(folders_.data, root_ / "data" / "conedrive");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("is already there"), std::string::npos) << notes[0];
}

// When the store cannot leave the old folder the game plays on there, never on a new empty
// store that would look like lost progress.
TEST_F(OldFolder, PlaysOnInTheOldFolderWhenTheStoreCannotMove) {
    write(old_ / "prefs.sqlite3", "progress");
    write(old_ / "settings.json", "{}");
    // a-file is written as a plain file on the next line, so no folder can be made below it, and
    // the moves to the config and data folders both have to fail.
    folders_.config = root_ / "a-file" / "conedrive";
    write(root_ / "a-file", "not a folder");
    folders_.data = root_ / "a-file" / "data";
    const auto notes = move_old_files(old_, folders_);
    // The changed path is how the caller learns where to open the store.
    EXPECT_EQ(folders_.data, old_);
    EXPECT_EQ(read(old_ / "prefs.sqlite3"), "progress");
    EXPECT_EQ(read(old_ / "settings.json"), "{}");
    EXPECT_NE(notes.back().find("playing on with the progress in"), std::string::npos);
}

// The mover must not leave an empty data folder behind when there was nothing to move.
TEST_F(OldFolder, NoOldFolderIsNothingToDo) {
    EXPECT_TRUE(move_old_files(old_, folders_).empty());
    EXPECT_FALSE(fs::exists(folders_.data));
}

// A player of an older version starts this one: progress, settings, kept programs and the
// log each end in their own folder, the progress is the one they had, and the console
// stays quiet.
TEST(PlayerStart, MovesAnOldPlayersFilesAndWritesEachFolder) {
    std::string why;
    // The game draws a screenshot below, so the display has to be there before it is started.
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No screenshot: " << why;
    const fs::path root = unique_temp_dir("conedrive_xdg_start");
    ASSERT_FALSE(root.empty());
    const fs::path old = root / "data" / "conedrive" / "conedrive";
    {
        // The block ends before the game starts, so this process has let go of the store by then.
        // The store is declared after the log it was given, so it is destroyed first.
        engine::Log log;
        log.set_echo(false);
        auto store = engine::PrefStore::open(old, log);
        store->set("levelnumber", 7);
        ASSERT_TRUE(store->flush());
    }
    write(old / "shaders" / "kept.bin", "program");
    // Variables written before the command apply to the game alone, and this process keeps its
    // own. Both stdout and stderr go to root/out, which the checks below read as the player's
    // console.
    const std::string command =
        "HOME='" + root.string() + "' XDG_DATA_HOME='" + (root / "data").string() +
        "' XDG_CONFIG_HOME='" + (root / "config").string() + "' XDG_CACHE_HOME='" +
        (root / "cache").string() + "' XDG_STATE_HOME='" + (root / "state").string() +
        "' ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '" + std::string(CONEDRIVE_BINARY) +
        "' --screenshot '" + (root / "shot.png").string() + "' > '" + (root / "out").string() +
        "' 2>&1";
    // Zero means that the shell ran and the game itself exited with 0; otherwise the game's output
    // explains the failure.
    ASSERT_EQ(std::system(command.c_str()), 0) << read(root / "out");

    const fs::path data = root / "data" / "conedrive";
    EXPECT_FALSE(fs::exists(old)) << "the old folder is emptied and gone";
    EXPECT_FALSE(fs::exists(data / "settings.json"));
    EXPECT_TRUE(fs::exists(root / "config" / "conedrive" / "settings.json"));
    EXPECT_EQ(read(root / "cache" / "conedrive" / "shaders" / "kept.bin"), "program");
    EXPECT_TRUE(fs::exists(data / "analytics.jsonl"));
    const std::string log = read(root / "state" / "conedrive" / "conedrive.log");
    EXPECT_NE(log.find("files: moved " + (old / "prefs.sqlite3").string()), std::string::npos)
        << log;
    EXPECT_NE(log.find("prefs: opened " + (data / "prefs.sqlite3").string()), std::string::npos);
    // The game's own progress marks are for the log file, not the player's console.
    EXPECT_NE(log.find("\n[diag]  0\n"), std::string::npos);
    EXPECT_EQ(read(root / "out").find("[diag]"), std::string::npos) << read(root / "out");
    engine::Log quiet;
    quiet.set_echo(false);
    // Opened from the new folder after the old one is gone, so the 7 has to have come along with
    // the moved store.
    auto store = engine::PrefStore::open(data, quiet);
    EXPECT_EQ(store->get("levelnumber"), 7);
    // Closes the store before its folder is deleted.
    store.reset();
    fs::remove_all(root);
}

}  // namespace
