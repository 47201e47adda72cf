/*
 * Prunes files that were moved aside, over a table of folders. Each row lists files to make in a
 * new temporary folder; pruning then runs once with a limit of 100 bytes, and the names left on
 * disk must match the row's set exactly. The log is only there because the call takes one, and
 * what it receives is not checked.
 */
#include "platform/base/moved_aside.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/base/log.hpp"

namespace {

namespace fs = std::filesystem;

struct Folder {
    const char* name;
    // Files to make, name and size, beside "prefs.sqlite3".
    std::vector<std::pair<std::string, std::size_t>> files;
    // What is left after pruning with a limit of 100 bytes.
    std::set<std::string> left;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const Folder& folder, std::ostream* out) {
    *out << folder.name;
}

class PruneMovedAsideTest : public ::testing::TestWithParam<Folder> {};

TEST_P(PruneMovedAsideTest, KeepsTheNewestThreeThatAreNotTooLarge) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // path is taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "moved-aside-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    for (const auto& [name, size] : GetParam().files) {
        std::ofstream(dir / name) << std::string(size, 'x');
    }
    engine::Log log;
    log.set_echo(false);

    engine::prune_moved_aside(dir / "prefs.sqlite3", ".damaged-", 100, log);

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, GetParam().left);
    fs::remove_all(dir);
}

// The time in each name sorts by age as plain text. b2 has the same second as b with a further
// suffix and counts as the newer of the two.
const std::string a = "prefs.sqlite3.damaged-20270101-100000";
const std::string b = "prefs.sqlite3.damaged-20270102-100000";
const std::string b2 = "prefs.sqlite3.damaged-20270102-100000-2";
const std::string c = "prefs.sqlite3.damaged-20270103-100000";
const std::string d = "prefs.sqlite3.damaged-20270104-100000";

// In the second row b2, c and d are the newest three, so a goes with its -wal file while d keeps
// its own; journals do not count as copies. In the third, c and its journal are 60 bytes each, and
// only their sum of 120 passes the limit.
INSTANTIATE_TEST_SUITE_P(
    , PruneMovedAsideTest,
    ::testing::Values(
        Folder{
            "ThreeOrFewerStay", {{"prefs.sqlite3", 10}, {a, 10}, {b, 10}}, {"prefs.sqlite3", a, b}},
        Folder{"TheOldestGoWithTheirJournals",
               {{a, 10}, {a + "-wal", 10}, {b, 10}, {b2, 10}, {c, 10}, {d, 10}, {d + "-wal", 10}},
               {b2, c, d, d + "-wal"}},
        Folder{"OneTooLargeGoesWhateverItsAge",
               {{a, 10}, {b, 10}, {c, 60}, {c + "-wal", 60}, {d, 10}},
               {a, b, d}},
        Folder{"OtherFilesAreLeftAlone",
               {{"prefs.sqlite3", 1000}, {"settings.json.broken-20270101-100000", 1000}, {a, 10}},
               {"prefs.sqlite3", "settings.json.broken-20270101-100000", a}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
