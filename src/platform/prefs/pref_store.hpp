#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/base/page_storage.hpp"
#include "platform/prefs/pref_store_error.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// Integer preferences under case-sensitive keys; an absent key reads 0.
//
// Every value lives in memory, so get() is a hash lookup the game can afford every frame.
// set() also writes the value to prefs.sqlite3 before returning, so a killed process loses
// no completed write. A write SQLite refuses (a full disk) keeps the value in memory and is
// tried again with every later write and at close; one error line says saving has stopped
// and one info line that it works again, which on a nearly full disk, where some writes
// still get through, is only once clean_run writes in a row have worked. The game never
// sees an exception from get() or set().
class PrefStore {
public:
    static constexpr std::string_view file_name = "prefs.sqlite3";

    // What opening a damaged file kept of it, for the game to tell the player once.
    struct Salvage {
        std::filesystem::path moved_to;
        std::string damage;
        std::size_t kept = 0;
        // Rows found that do not hold a key and an int value; rows on unreadable pages are
        // not counted, SQLite cannot tell how many there were.
        std::size_t dropped = 0;
    };

    // Opens data_dir/prefs.sqlite3, creating the folder and the file when missing. A damaged
    // file is moved aside under a timestamped name and the store starts with every value that
    // could still be read from it (none when SQLite cannot read the file at all); salvage()
    // and one error line say so.
    // Throws PrefStoreError when the folder or the file cannot be created or opened for
    // writing. The log must outlive the store.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& data_dir, Log& log);

    // A store that only lives in memory, for tests of the components that use it.
    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int get(std::string_view key) const;
    void set(std::string_view key, int value);

    // Tries the writes that failed once more; true when nothing is left unsaved.
    bool flush();
    // Writes in a row that must work before saving counts as working again.
    static constexpr int clean_run = 20;

    // False while some value could not be written, or the browser could not keep the data
    // folder, for the game to tell the player.
    bool saving() const { return unsaved_.empty() && page_storage_ok(); }
    // False from the first refused write until clean_run writes in a row have worked with
    // nothing left unsaved (or while the browser cannot keep the data folder): the player is
    // told once per such spell, however often saving flips in it.
    bool saving_steadily() const { return !failing_ && page_storage_ok(); }
    // Values not yet written, for the game to tell the player at quit.
    std::size_t unsaved() const { return unsaved_.size(); }

    // While on, every write fails as on a full disk; scenarios use it to show what the
    // player then sees.
    void refuse_writes(bool refuse) { refuse_writes_ = refuse; }

    // Told of each value as it goes to the file (saved false) and once it is there (saved
    // true), so a tool that kills the game knows which writes had completed.
    using WriteObserver = std::function<void(std::string_view key, int value, bool saved)>;
    void set_write_observer(WriteObserver observer) { observer_ = std::move(observer); }

    // Empty for a memory-only store.
    const std::filesystem::path& file() const { return file_; }
    // Set when the file was found damaged at open.
    const std::optional<Salvage>& salvage() const { return salvage_; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    // Lets find() take a string_view without building a std::string per lookup. Left without
    // noexcept so that libstdc++ keeps each key's hash in its node: a lookup then compares
    // hashes first and never hashes stored keys again while walking a bucket.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    PrefStore(std::filesystem::path file, Log& log);

    // Returns why the file is damaged, or nothing once the store is loaded and ready to write.
    // Throws PrefStoreError for anything that is not the file's own fault.
    std::optional<std::string> attach();
    void detach();
    std::filesystem::path move_aside() const;
    // Builds a fresh store beside the file holding rows, ready to be renamed into place.
    void write_salvage(const std::map<std::string, int>& rows);
    void put_salvage_in_place() const;
    // A file deleted or renamed under the running game is made again from the values in
    // memory; false when that cannot be done.
    bool remake();
    // Writes one value; on failure returns why.
    std::optional<std::string> write(std::string_view key, int value);
    void save(std::string_view key, int value);

    std::filesystem::path file_;
    Log* log_ = nullptr;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> unsaved_;
    // Declared after db_ so the statement is finalized before the connection closes.
    Database db_;
    Statement upsert_;
    bool refuse_writes_ = false;
    bool failing_ = false;
    // The last write failed because the file was gone from under the store.
    bool moved_ = false;
    int clean_writes_ = 0;
    WriteObserver observer_;
    std::optional<Salvage> salvage_;
};

}  // namespace engine
