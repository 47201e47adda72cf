/*
 * Checks that a store of integer values under string keys, backed by an SQLite file, keeps what it
 * was given through reopening, sudden kills, damaged files and refused writes. Tests write through
 * one store, close it and open another on the same folder, since only a fresh store shows what
 * reached the disk. An open store holds its file for itself, so the old one must be gone before
 * the next is opened. Failure to open arrives as a PrefStoreError, while salvage and failed writes
 * appear as error lines in the log, which the tests clear and count. Whatever would kill or
 * restrict the whole process runs in a forked child that reports through a pipe or its exit code.
 */
#include "platform/prefs/pref_store.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/base/log.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using engine::PrefStoreError;

// Gives an empty string when the file cannot be opened. Binary mode matters because the results
// are compared byte for byte.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The standard fixes the output of mt19937, so one seed gives the same damage on each run and a
// failure can be repeated.
std::string random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Runs SQL on a file the way another program would, bypassing the store.
void run_sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    const int open_rc = sqlite3_open(file.c_str(), &db);
    char* message = nullptr;
    const int rc =
        open_rc == SQLITE_OK ? sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) : open_rc;
    // The text is copied before sqlite3_free releases it. Without a message from the statement,
    // the text for the result code stands in.
    const std::string problem = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    // A failed open can still leave a handle that has to be closed, and closing a null one does
    // nothing, so this runs on both paths.
    sqlite3_close(db);
    // A fatal assertion leaves only this function; the caller carries on, though the test is
    // marked as failed.
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << problem;
}

void remove_with_journals(const fs::path& file) {
    // The suffix is added to a copy of the path, and removing a file that does not exist is not an
    // error.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file) += suffix);
}

// The moved store files, without their journals.
std::vector<fs::path> damaged_files_under(const fs::path& dir) {
    std::vector<fs::path> result;
    // The walk is recursive so that a test can search its whole temporary folder, not just the
    // data folder.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool companion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        // Journals moved along with a store share its prefix, so they are told apart by how their
        // names end.
        if (name.starts_with("prefs.sqlite3.damaged-") && !companion) {
            result.push_back(entry.path());
        }
    }
    return result;
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's in place, so it needs a modifiable buffer,
        // which afterwards holds the folder's path.
        std::string pattern = (fs::temp_directory_path() / "pref-store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Not created yet: opening makes it.
        data_dir_ = root_ / "data";
        file_ = data_dir_ / PrefStore::file_name;
        log_.set_echo(false);
    }

    void TearDown() override {
        // With an error code a failed removal is ignored and not thrown out of the clean-up.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::unique_ptr<PrefStore> open_store() { return PrefStore::open(data_dir_, log_); }

    // Covers the lines since the log was last cleared, so tests clear it just before the step
    // whose errors they count.
    std::vector<std::string> errors() const {
        std::vector<std::string> result;
        for (const auto& line : log_.lines()) {
            if (line.level == LogLevel::error) result.push_back(line.text);
        }
        return result;
    }

    std::vector<fs::path> damaged_files() const { return damaged_files_under(data_dir_); }

    fs::path root_;
    fs::path data_dir_;
    fs::path file_;
    Log log_;
};

enum class Backing { memory, file };

// The same behaviour from a memory-only store and from a file, where every check is also made
// again after reopening.
class PrefStoreValuesTest : public PrefStoreTest, public ::testing::WithParamInterface<Backing> {
protected:
    void SetUp() override {
        PrefStoreTest::SetUp();
        store_ = GetParam() == Backing::file ? open_store() : std::make_unique<PrefStore>();
    }

    // For a file the check runs twice, the second time on a new store that can only know what was
    // saved. The check should only read, or its second run would meet its own changes.
    template <typename Check>
    void check_now_and_after_reopen(Check check) {
        check(*store_);
        if (GetParam() == Backing::memory) return;
        // The old store must be closed first: a plain assignment would open the new one while the
        // old still holds the file, and that open would be refused.
        store_.reset();
        store_ = open_store();
        check(*store_);
        EXPECT_TRUE(errors().empty()) << errors().front();
    }

    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreValuesTest, AbsentKeyReadsZero) {
    store_->set("coins", 12);
    check_now_and_after_reopen([](const PrefStore& store) {
        // A missing key and a key set to 0 read the same, which is why other tests store values
        // other than 0.
        EXPECT_EQ(store.get("never_set"), 0);
        EXPECT_EQ(store.get(""), 0);
    });
}

TEST_P(PrefStoreValuesTest, LastValueWrittenWins) {
    // The last value, 41, is neither the largest nor the smallest of the list, so keeping a
    // maximum or a minimum would fail.
    for (const int value : {5, -1, INT_MAX, INT_MIN, 0, 41}) store_->set("level", value);
    store_->set("max", INT_MAX);
    store_->set("min", INT_MIN);
    check_now_and_after_reopen([](const PrefStore& store) {
        EXPECT_EQ(store.get("level"), 41);
        EXPECT_EQ(store.get("max"), INT_MAX);
        EXPECT_EQ(store.get("min"), INT_MIN);
    });
}

TEST_P(PrefStoreValuesTest, KeysThatLookAlikeStayApart) {
    const std::vector<std::string> keys = {
        "Coins", "coins", "COINS", "coin", "coins ", "", "k1", "k10", std::string("a\0b", 3), "a"};
    // Values start at 1, so a lost key, which reads 0, differs from each of them. The key with a
    // zero byte inside is built with its length; cut at that byte it would collide with "a".
    for (std::size_t i = 0; i < keys.size(); ++i) store_->set(keys[i], static_cast<int>(i) + 1);
    check_now_and_after_reopen([&](const PrefStore& store) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(store.get(keys[i]), static_cast<int>(i) + 1) << "key \"" << keys[i] << '"';
        }
        EXPECT_EQ(store.get("cOins"), 0);
    });
}

INSTANTIATE_TEST_SUITE_P(, PrefStoreValuesTest, ::testing::Values(Backing::memory, Backing::file),
                         [](const auto& info) {
                             return info.param == Backing::memory ? "Memory" : "File";
                         });

TEST_F(PrefStoreTest, OpeningCreatesTheDataFolderAndTheFile) {
    const auto store = open_store();
    EXPECT_TRUE(fs::is_directory(data_dir_));
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(store->file(), file_);
    EXPECT_TRUE(errors().empty());
}

// Runs in the forked child and never returns, as returning would let the child go on through the
// remaining tests. _exit also skips the destructors and exit handlers copied from the parent.
[[noreturn]] void write_until_killed(const fs::path& data_dir, int round, int report_fd) {
    Log log;
    log.set_echo(false);
    std::unique_ptr<PrefStore> store;
    try {
        store = PrefStore::open(data_dir, log);
    } catch (const PrefStoreError& error) {
        std::fprintf(stderr, "writer: %s\n", error.what());
        _exit(3);
    }
    for (int i = 0; i < 1'000'000; ++i) {
        store->set("r" + std::to_string(round) + "/k" + std::to_string(i), i + 1);
        // The index is sent only after set has returned, so each report vouches for a finished
        // write.
        if (write(report_fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

// Collects one whole int, since a read from a pipe may give fewer bytes than asked for. It returns
// false at end of file or on an error, and i may then be partly overwritten.
bool read_report(int fd, int& i) {
    auto* bytes = reinterpret_cast<char*>(&i);
    std::size_t got = 0;
    while (got < sizeof i) {
        const ssize_t n = read(fd, bytes + got, sizeof i - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST_F(PrefStoreTest, EveryWriteReportedBeforeSigkillIsThereOnReopen) {
    fs::create_directories(data_dir_);
    // Grows over the rounds, so each reopening also checks the writes of the earlier ones.
    std::map<std::string, int> completed;
    for (const int round : {0, 1, 2}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            write_until_killed(data_dir_, round, fds[1]);
        }
        // The parent must drop its own write end, or the drain after the kill would never see end
        // of file and would wait forever.
        close(fds[1]);

        // Different kill points, so the kill lands at different moments of a write.
        const int kill_after = 25 + 120 * round;
        int reports = 0;
        int last = -1;
        int i = 0;
        // Ends early if the writer dies by itself; the status check below then fails the test.
        while (reports < kill_after && read_report(fds[0], i)) {
            ++reports;
            last = i;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been waited for, no more reports can arrive and its hold on the store
        // file is gone.
        waitpid(child, &status, 0);
        // Reports still in the pipe were sent after their write had returned.
        while (read_report(fds[0], i)) last = i;
        close(fds[0]);
        const std::string prefix = "r" + std::to_string(round) + "/k";

        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own with status " << status;
        // Reports count up from 0, so last + 1 is the number of writes known to be finished.
        ASSERT_GE(last + 1, kill_after);
        // A write under way at the kill is not listed, so it may be present or absent without
        // failing the test.
        for (int k = 0; k <= last; ++k) completed[prefix + std::to_string(k)] = k + 1;

        // This store closes at the end of the round, which frees the file for the next round's
        // writer.
        const auto store = open_store();
        EXPECT_TRUE(errors().empty()) << errors().front();
        int missing = 0;
        for (const auto& [key, value] : completed) {
            if (store->get(key) != value) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << completed.size() << " completed writes, round " << round;
    }
}

struct Damage {
    // Also becomes the test's name through the generator below, so it may hold no spaces or
    // punctuation.
    const char* name;
    // Spoils a good store file holding "before" = 7, "level" = 3 and 400 "filler" rows.
    std::function<void(const fs::path& file)> make;
    // The values that must come through; every other key of the good file reads 0, unless
    // fillers_kept says some of the fillers may be read.
    std::map<std::string, int> kept;
    // When false, all fillers must read 0. When true, some may be lost, but those that remain must
    // have their right value.
    bool fillers_kept = false;
};

// Found by GoogleTest through the argument's type, so a failing case is shown by its name instead
// of as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class PrefStoreDamageTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

// Long keys spread the fillers over many pages, so damage can hit one in the middle.
std::string filler(int i) {
    // With over 100 bytes in each key, 400 rows take more than 40 KB, or over ten pages of 4096
    // bytes.
    return "filler" + std::to_string(i) + std::string(100, '.');
}

TEST_P(PrefStoreDamageTest, DamagedFileIsMovedAsideAndEveryReadableRowKept) {
    {
        // The block closes the store before the file is spoiled, so the damage is done to a
        // finished file that nothing holds.
        const auto good = open_store();
        good->set("before", 7);
        good->set("level", 3);
        for (int i = 0; i < 400; ++i) good->set(filler(i), i + 1);
    }
    GetParam().make(file_);
    log_.clear();
    // Taken after the damage and before the store sees it, so the moved copies can be compared
    // with exactly what was found.
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(data_dir_)) {
        found[entry.path().filename().string()] = read_bytes(entry.path());
    }

    auto store = open_store();

    std::size_t fillers = 0;
    for (int i = 0; i < 400; ++i) {
        const int value = store->get(filler(i));
        // Fillers were stored as i + 1, never 0, so 0 can only mean the row was lost.
        if (value == 0) continue;
        EXPECT_EQ(value, i + 1) << filler(i);
        ++fillers;
    }
    if (!GetParam().fillers_kept) {
        EXPECT_EQ(fillers, 0u);
    }
    for (const std::string key : {"before", "level"}) {
        const auto it = GetParam().kept.find(key);
        EXPECT_EQ(store->get(key), it == GetParam().kept.end() ? 0 : it->second) << key;
    }
    const auto moved = damaged_files();
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_TRUE(store->salvage().has_value());
    EXPECT_EQ(store->salvage()->moved_to, moved[0]);
    // The count covers every rescued row, the named keys and the fillers, and the log line below
    // must give the same number.
    EXPECT_EQ(store->salvage()->kept, GetParam().kept.size() + fillers);
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(moved[0].string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("kept " + std::to_string(store->salvage()->kept) + " values"),
              std::string::npos)
        << lines[0];
    // The whole account has to fit on one line of the log, even if the reason from SQLite has
    // several.
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    // The damaged file and its companions are kept exactly as they were.
    for (const auto& [name, bytes] : found) {
        fs::path kept = moved[0];
        // Cuts the store's name off the front, so "prefs.sqlite3-wal" leaves "-wal", which is
        // added to the moved file's name. A journal must travel with the database it belongs to.
        kept += name.substr(std::string(PrefStore::file_name).size());
        ASSERT_TRUE(fs::exists(kept)) << kept;
        EXPECT_TRUE(read_bytes(kept) == bytes) << kept << " changed";
    }

    // After the salvage the new file must be an ordinary store: it takes writes, and the next
    // opening finds nothing to repair.
    store->set("after", 3);
    store.reset();
    log_.clear();
    store = open_store();
    EXPECT_EQ(store->get("after"), 3);
    for (const auto& [key, value] : GetParam().kept) EXPECT_EQ(store->get(key), value) << key;
    EXPECT_FALSE(store->salvage().has_value());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Rewrites the store's one table under another name or shape, keeping its rows.
void rebuild_table(const fs::path& file, const std::string& create, const std::string& name) {
    // The create text is joined to the rest by a semicolon, so it must not end in one, and the
    // name must be the table it creates. The rows are copied before the old table is dropped.
    run_sql(file,
            create + "; INSERT INTO " + name + " SELECT key, value FROM prefs; DROP TABLE prefs;");
}

const std::map<std::string, int> all_kept = {{"before", 7}, {"level", 3}};

// Damage made by one SQL statement run on the file.
std::function<void(const fs::path&)> sql(std::string statement) {
    // The statement is captured by value because the returned function is called long after this
    // one has ended.
    return [statement](const fs::path& file) { run_sql(file, statement); };
}

// Each case gives a name, the damage, the values that must survive and whether fillers may.
// Leaving out the last means false, so in those cases nothing at all may be rescued.
INSTANTIATE_TEST_SUITE_P(
    , PrefStoreDamageTest,
    ::testing::Values(
        Damage{"RandomBytesWithAJournal",
               [](const fs::path& file) {
                   write_bytes(file, random_bytes(8192, 1));
                   // A different seed from the main file's, so the journal is not just a copy of
                   // its beginning.
                   write_bytes(fs::path(file) += "-wal", random_bytes(4096, 2));
               },
               {}},
        Damage{"TruncatedHeader", [](const fs::path& file) { fs::resize_file(file, 40); }, {}},
        Damage{"CutShort",
               [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 8192); },
               all_kept, true},
        Damage{"AnotherProgramsDatabase",
               [](const fs::path& file) {
                   // The journals go too, so that nothing left from the old store can be applied
                   // to the new database.
                   remove_with_journals(file);
                   // This table has a row 'before' with 7 in it, yet the key must read 0
                   // afterwards: rows are taken only from a table shaped like the store's.
                   run_sql(file,
                           "CREATE TABLE scores(name TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES('before', 7);");
               },
               {}},
        Damage{"AnotherApplicationId", sql("PRAGMA application_id = 5;"), all_kept, true},
        Damage{"RenamedTable", sql("ALTER TABLE prefs RENAME TO old;"), all_kept, true},
        Damage{"TableWithoutAValueColumn",
               sql("DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY);"),
               {}},
        Damage{"TableWithoutAUniqueKey",
               [](const fs::path& file) {
                   rebuild_table(file, "CREATE TABLE loose(key TEXT, value INTEGER)", "loose");
               },
               all_kept, true},
        Damage{"ValueOutOfRange",
               sql("UPDATE prefs SET value = 9999999999 WHERE key = 'before';"),
               {{"level", 3}},
               true},
        Damage{"WholeRealValue",
               [](const fs::path& file) {
                   // The value column is declared without a type, so SQLite keeps 7.0 as a real
                   // number; an INTEGER column would turn it into 7. A whole real is kept as 7,
                   // while 7.5 in the next case is dropped.
                   rebuild_table(file, "CREATE TABLE loose(key TEXT, value)", "loose");
                   run_sql(file, "UPDATE loose SET value = 7.0 WHERE key = 'before';");
               },
               all_kept, true},
        Damage{"FractionalRealValue",
               sql("UPDATE prefs SET value = 7.5 WHERE key = 'before';"),
               {{"level", 3}},
               true},
        Damage{"TextValue",
               sql("UPDATE prefs SET value = 'seven' WHERE key = 'level';"),
               {{"before", 7}},
               true},
        Damage{"CorruptPage",
               [](const fs::path& file) {
                   std::string bytes = read_bytes(file);
                   // Makes sure that the page overwritten below lies inside the file, with good
                   // pages on both sides.
                   ASSERT_GT(bytes.size(), 10 * 4096u);
                   // Fills the 4096 bytes from offset 32768 with 0xff, leaving the header and the
                   // file's length as they were.
                   bytes.replace(8 * 4096, 4096, std::string(4096, '\xff'));
                   write_bytes(file, bytes);
               },
               all_kept, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A kill can stop a salvage between any two steps; the next start finishes a complete one
// and starts again from the damaged file when it was not complete.
TEST_F(PrefStoreTest, ASalvageAKillCutShortIsFinishedOrStartedAgain) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "still being built");
        fs::remove_all(data_dir_);
        const fs::path built = root_ / "built";
        fs::remove_all(built);
        // The temporary store closes at the end of the statement, so its file is complete and free
        // to be copied. It holds 2 where the damaged store holds 1, so the value read later tells
        // which file was used.
        PrefStore::open(built, log_)->set("salvaged", 2);
        fs::create_directories(data_dir_);
        open_store()->set("salvaged", 1);
        // 9999999999 is beyond the largest int, 2147483647, so this one row makes the store count
        // as damaged while 'salvaged' stays readable.
        run_sql(file_, "INSERT INTO prefs VALUES('bad', 9999999999);");
        // A file ending in ".salvage" stands for a finished salvage and is taken up. One ending in
        // ".salvage-tmp" may be half built and must be thrown away, even though the copy here is
        // whole.
        fs::copy_file(built / PrefStore::file_name,
                      fs::path(file_) += complete ? ".salvage" : ".salvage-tmp");
        log_.clear();

        const auto store = open_store();

        EXPECT_EQ(store->get("salvaged"), complete ? 2 : 1);
        EXPECT_EQ(store->get("bad"), 0);
        EXPECT_EQ(damaged_files().size(), 1u);
        EXPECT_EQ(errors().size(), 1u);
        // Neither working file may be left behind, or the next start would find it and act on it
        // again.
        for (const auto& entry : fs::directory_iterator(data_dir_)) {
            EXPECT_EQ(entry.path().string().find("salvage"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(PrefStoreTest, EveryDamagedFileIsKeptUnderItsOwnName) {
    for (int i = 0; i < 2; ++i) {
        fs::create_directories(data_dir_);
        // In the second round this overwrites the new store that the first round's opening made.
        write_bytes(file_, random_bytes(4096, i));
        open_store();
    }
    // Both moves can happen within the same moment, so the second must not replace the first.
    EXPECT_EQ(damaged_files().size(), 2u);
    EXPECT_EQ(errors().size(), 2u);
}

struct Unwritable {
    const char* name;
    // Spoils the place given and returns the data folder to open and the path the error names.
    std::function<std::pair<fs::path, fs::path>(const fs::path& root)> make;
};

void PrintTo(const Unwritable& place, std::ostream* out) {
    *out << place.name;
}

class PrefStoreUnwritableTest : public PrefStoreTest,
                                public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PrefStoreUnwritableTest, OpeningFailsWithOneLineNamingThePath) {
    // Running as root gets past permission bits, so these places are unusable for any user.
    const auto [data_dir, named] = GetParam().make(root_);
    try {
        PrefStore::open(data_dir, log_);
        // Reached only when open did not throw, so these places must fail and not fall back to a
        // store in memory.
        FAIL() << "opened " << data_dir;
    } catch (const PrefStoreError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(named.string()), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // An unusable place is not a damaged store, so nothing may be moved aside. The search starts
    // at the root because the data folder itself may be a plain file here.
    EXPECT_TRUE(damaged_files_under(root_).empty());
}

INSTANTIATE_TEST_SUITE_P(
    , PrefStoreUnwritableTest,
    ::testing::Values(
        Unwritable{"ParentIsAFile",
                   [](const fs::path& root) {
                       write_bytes(root / "file", "x");
                       // The parent is a plain file, yet the error has to name the data folder
                       // that could not be made.
                       return std::pair{root / "file" / "data", root / "file" / "data"};
                   }},
        Unwritable{"DataFolderIsAFile",
                   [](const fs::path& root) {
                       write_bytes(root / "data", "x");
                       return std::pair{root / "data", root / "data"};
                   }},
        Unwritable{"StoreIsAFifo",
                   [](const fs::path& root) {
                       fs::create_directories(root / "data");
                       // Opening a FIFO for reading normally waits for a writer, so a store that
                       // simply opened it could hang here.
                       mkfifo((root / "data" / "prefs.sqlite3").c_str(), 0644);
                       return std::pair{root / "data", root / "data" / "prefs.sqlite3"};
                   }},
        Unwritable{"SharedMemoryIsAFolder",
                   [](const fs::path& root) {
                       // There is no store file yet; only the name of its companion is taken, by a
                       // folder, and the error must name that companion and not the store.
                       fs::create_directories(root / "data" / "prefs.sqlite3-shm");
                       return std::pair{root / "data", root / "data" / "prefs.sqlite3-shm"};
                   }},
        Unwritable{"StoreIsAFolder",
                   [](const fs::path& root) {
                       fs::create_directories(root / "data" / "prefs.sqlite3");
                       return std::pair{root / "data", root / "data" / "prefs.sqlite3"};
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, ASecondCopyOfTheGameIsToldTheFirstIsRunning) {
    const auto first = open_store();
    first->set("coins", 1);
    try {
        // Both stores live in one process here, so the refusal cannot rely on the two having
        // different process ids.
        open_store();
        FAIL() << "opened a store another copy holds";
    } catch (const PrefStoreError& error) {
        EXPECT_NE(std::string(error.what()).find("Cone Drive is already running"),
                  std::string::npos)
            << error.what();
    }
    first->set("coins", 2);
    // The refused opening must leave the first store working, and must not take a file in use for
    // a damaged one.
    EXPECT_TRUE(first->saving());
    EXPECT_TRUE(damaged_files().empty());
}

TEST_F(PrefStoreTest, AStoreReachedThroughALinkOpensAndIsWrittenThrough) {
    const fs::path elsewhere = root_ / "elsewhere";
    PrefStore::open(elsewhere, log_)->set("coins", 5);
    fs::create_directories(data_dir_);
    // Only the database file is linked; the data folder itself is a real one.
    fs::create_symlink(elsewhere / PrefStore::file_name, file_);
    {
        // The block closes the store before the target is opened directly, which would otherwise
        // be refused.
        const auto store = open_store();
        EXPECT_EQ(store->get("coins"), 5);
        store->set("coins", 6);
    }
    // Saving must write through the link and not put an ordinary file in its place.
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(PrefStore::open(elsewhere, log_)->get("coins"), 6);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Root gets past permission bits, so the store is opened by an ordinary user in a child.
TEST_F(PrefStoreTest, AnEmptyReadOnlyFolderSaysPermissionIsMissing) {
    fs::create_directories(data_dir_);
    // mkdtemp makes the folder for its owner alone. The execute bits let another user pass through
    // it, so that the data folder is what stops the child.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Even the owner has no write permission, so the test also holds when it is not run as root
    // and the child keeps its user.
    fs::permissions(data_dir_, fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_exec | fs::perms::others_exec);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // Done only in the child, since giving up root cannot be undone and would affect the tests
        // that follow.
        if (getuid() == 0 && setuid(65534) != 0) _exit(10);
        std::string message = "opened";
        try {
            Log log;
            log.set_echo(false);
            PrefStore::open(data_dir_, log);
        } catch (const PrefStoreError& error) {
            message = error.what();
        }
        // A store that opened sends "opened", which then fails the text checks in the parent.
        if (write(fds[1], message.data(), message.size()) < 0) _exit(11);
        _exit(0);
    }
    // Without this the loop below would never reach end of file, because the parent itself would
    // still hold a write end.
    close(fds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_NE(message.find(file_.string() + ": Permission denied"), std::string::npos) << message;
    EXPECT_NE(message.find("writable"), std::string::npos) << message;
    // The store file does not exist yet, so a look at the file alone would blame that. The message
    // has to give the real cause, the folder's permissions.
    EXPECT_EQ(message.find("No such file"), std::string::npos) << message;
}

TEST_F(PrefStoreTest, AFileDeletedOrRenamedWhileRunningIsMadeAgainFromMemory) {
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed" : "deleted");
        fs::remove_all(data_dir_);
        auto store = open_store();
        store->set("gems", 7);
        store->set("coins", 1);
        // On POSIX systems an open file stays usable after its name is removed or changed, so a
        // write would seem to succeed and yet be missing at the next start. The store has to
        // notice this itself.
        if (renamed) {
            fs::rename(file_, fs::path(file_) += ".old");
        } else {
            fs::remove(file_);
        }
        log_.clear();

        // Only "coins" is written again, so finding "gems" after reopening shows that all values
        // were put in the new file, not just the latest.
        store->set("coins", 2);

        EXPECT_EQ(store->get("coins"), 2);
        EXPECT_TRUE(store->saving());
        const auto lines = errors();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
        store.reset();
        store = open_store();
        EXPECT_EQ(store->get("coins"), 2);
        EXPECT_EQ(store->get("gems"), 7);
    }
}

// With the folder gone too, nothing can be written: the values stay in memory and go once
// the folder is back.
TEST_F(PrefStoreTest, AStoreWhoseFolderWentIsKeptInMemoryUntilItComesBack) {
    auto store = open_store();
    store->set("coins", 1);
    fs::remove_all(data_dir_);
    log_.clear();
    store->set("coins", 2);
    EXPECT_EQ(store->get("coins"), 2);
    // The write is not lost to the running program, but the store must admit that it is not on
    // disk.
    EXPECT_FALSE(store->saving());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("\"coins\""), std::string::npos) << errors()[0];
    fs::create_directories(data_dir_);
    // Writing another key also has to bring out the pending "coins", which is checked after
    // reopening.
    store->set("gems", 3);
    EXPECT_TRUE(store->saving());
    store.reset();
    store = open_store();
    EXPECT_EQ(store->get("coins"), 2);
    EXPECT_EQ(store->get("gems"), 3);
}

TEST_F(PrefStoreTest, WriteRefusedBySqliteIsReportedAndKeptInMemory) {
    open_store()->set("coins", 1);
    // The file size limit makes every write past the current end fail like a full disk. It
    // applies to the whole process, so the store runs in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error that SQLite can report.
        signal(SIGXFSZ, SIG_IGN);
        try {
            Log log;
            log.set_echo(false);
            auto store = PrefStore::open(data_dir_, log);
            // Saved before the limit is set, so 2 is the value that must be on disk at the end, as
            // the parent checks.
            store->set("coins", 2);
            // The larger of the two sizes, so neither the database nor its journal can grow beyond
            // it. Both must exist: file_size throws for a missing one, and the child then exits
            // with 9.
            const auto limit = static_cast<rlim_t>(
                std::max(fs::file_size(file_), fs::file_size(fs::path(file_) += "-wal")));
            const rlimit fsize{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(10);
            log.clear();
            store->set("coins", 3);
            if (store->get("coins") != 3) _exit(11);
            if (log.lines().size() != 1 || log.lines()[0].level != LogLevel::error) _exit(12);
            if (log.lines()[0].text.find(file_.string()) == std::string::npos) _exit(13);
            // _exit skips the store's destructor, so the parent finds the files as an abrupt end
            // would leave them.
            _exit(0);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            _exit(9);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit code means something only if the child ended by itself, so a death by signal is
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "9: exception, 10: no limit, 11: value lost, 12: not one error line, "
           "13: line does not name the file";

    // The refused write left the file intact, holding the write before it.
    const auto store = open_store();
    EXPECT_EQ(store->get("coins"), 2);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(PrefStoreTest, WritesRefusedOnAFullDiskAreRetriedOnceSpaceReturns) {
    open_store()->set("coins", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        try {
            Log log;
            log.set_echo(false);
            auto store = PrefStore::open(data_dir_, log);
            const auto limit = static_cast<rlim_t>(
                std::max(fs::file_size(file_), fs::file_size(fs::path(file_) += "-wal")));
            // Only the soft limit is lowered. The hard one stays open, as a process without
            // privileges could not raise the soft limit above it later.
            rlimit fsize{limit, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(10);
            log.clear();
            // Fifty refused writes leave "coins" at 149 and, with the one to "gems", may add only
            // a single error line between them.
            for (int i = 0; i < 50; ++i) store->set("coins", 100 + i);
            store->set("gems", 7);
            if (store->saving()) _exit(11);
            if (log.lines().size() != 1 || log.lines()[0].level != LogLevel::error) _exit(12);
            if (log.lines()[0].text.find("disk is full") == std::string::npos) {
                std::fprintf(stderr, "%s\n", log.lines()[0].text.c_str());
                _exit(13);
            }
            fsize.rlim_cur = RLIM_INFINITY;
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(10);
            // One write to a third key has to carry the two pending ones with it, and the parent
            // checks all three.
            store->set("level", 5);
            if (!store->saving()) _exit(14);
            _exit(0);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            _exit(9);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "9: exception, 10: no limit, 11: saving not off, 12: not one error line, "
           "13: does not say the disk is full, 14: not saved once space returned";

    const auto store = open_store();
    EXPECT_EQ(store->get("coins"), 149);
    EXPECT_EQ(store->get("gems"), 7);
    EXPECT_EQ(store->get("level"), 5);
}

// A nearly full disk lets some writes through: saving flips between failing and working, and
// the player and the log hear of it once, not at every flip.
TEST_F(PrefStoreTest, SavingFlippingOnANearlyFullDiskIsOneSpell) {
    const auto store = open_store();
    // Even rounds are refused and odd ones succeed, so no two good writes come in a row. The last
    // round, 50, is refused, so the count of good writes starts from nothing below.
    for (int i = 0; i <= 50; ++i) {
        store->refuse_writes(i % 2 == 0);
        store->set("soundtracknumber", i);
        // Must hold after the successful writes too, because one good write does not end the
        // spell.
        EXPECT_FALSE(store->saving_steadily()) << "write " << i;
    }
    store->refuse_writes(false);
    // Makes one write fewer than clean_run. Saving works again by then, but only the next write
    // completes the run and ends the spell.
    for (int i = 1; i < PrefStore::clean_run; ++i) store->set("cones", i);
    EXPECT_TRUE(store->saving());
    EXPECT_FALSE(store->saving_steadily());
    store->set("cones", 100);
    EXPECT_TRUE(store->saving_steadily());
    int infos = 0;
    for (const auto& line : log_.lines()) {
        // Adds 1 for each matching line, since true counts as 1.
        infos += line.level == LogLevel::info && line.text.ends_with("works again");
    }
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(infos, 1);

    // One refusal after a full clean run opens a new spell at once; no run of failures is needed.
    store->refuse_writes(true);
    store->set("cones", 101);
    EXPECT_FALSE(store->saving_steadily());
    EXPECT_EQ(errors().size(), 2u) << "a new spell is told again";
}

TEST_F(PrefStoreTest, AnOpenStoreKeepsNoSharedMemoryFile) {
    const auto store = open_store();
    store->set("coins", 1);
    // Checked while the store is still open, because SQLite may remove this file on closing
    // anyway. In WAL mode it serves to share an index between connections, which a store with the
    // file to itself does not need.
    EXPECT_FALSE(fs::exists(fs::path(file_) += "-shm"));
}

}  // namespace
