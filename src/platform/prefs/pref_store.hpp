#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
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
// and one info line that it works again. The game never sees an exception from get() or set().
class PrefStore {
public:
    static constexpr std::string_view file_name = "prefs.sqlite3";

    // Opens data_dir/prefs.sqlite3, creating the folder and the file when missing. A damaged
    // file is moved aside under a timestamped name, logged, and the store starts empty.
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
    // False while some value could not be written, or the browser could not keep the data
    // folder, for the game to tell the player.
    bool saving() const { return unsaved_.empty() && page_storage_ok(); }

    // While on, every write fails as on a full disk; scenarios use it to show what the
    // player then sees.
    void refuse_writes(bool refuse) { refuse_writes_ = refuse; }

    // Told of each value as it goes to the file (saved false) and once it is there (saved
    // true), so a tool that kills the game knows which writes had completed.
    using WriteObserver = std::function<void(std::string_view key, int value, bool saved)>;
    void set_write_observer(WriteObserver observer) { observer_ = std::move(observer); }

    // Empty for a memory-only store.
    const std::filesystem::path& file() const { return file_; }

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
    WriteObserver observer_;
};

}  // namespace engine
