#include "platform/prefs/pref_store.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/log.hpp"
#include "platform/base/moved_aside.hpp"
#include "platform/base/page_storage.hpp"
#include "platform/base/timestamp.hpp"
#include "platform/prefs/store_failure.hpp"
#include "platform/prefs/store_salvage.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// "COND" in the header's application id: tells our store apart from any other SQLite file.
constexpr int application_id = 0x434F4E44;

}  // namespace

void PrefStore::CloseDatabase::operator()(sqlite3* db) const {
    // close_v2 always succeeds on a valid handle; it defers the close if a statement is left.
    sqlite3_close_v2(db);
}

void PrefStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    // finalize only repeats the last step's error, which the step already reported.
    sqlite3_finalize(statement);
}

PrefStore::PrefStore() = default;

PrefStore::PrefStore(fs::path file, Log& log) : file_(std::move(file)), log_(&log) {}

PrefStore::~PrefStore() {
    if (!flush()) {
        log_->error("prefs: " + std::to_string(unsaved_.size()) + " values could not be saved to " +
                    file_.string() + " before quitting");
    }
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& data_dir, Log& log) {
    std::error_code ec;
    fs::create_directories(data_dir, ec);
    if (ec) {
        throw PrefStoreError("cannot create the data folder " + data_dir.string() + ": " +
                             ec.message());
    }
    if (!fs::is_directory(data_dir, ec)) {
        throw PrefStoreError("the data folder " + data_dir.string() + " is not a folder");
    }

    // SQLite would block reading a FIFO, and calls any other odd file damaged. The store
    // itself may be a link to a file elsewhere.
    for (const std::string_view companion : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = with_suffix(data_dir / file_name, companion);
        const fs::file_status status =
            companion.empty() ? fs::status(path, ec) : fs::symlink_status(path, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            throw PrefStoreError("cannot open the preference store: " + path.string() +
                                 " is not a regular file; remove it and start the game again");
        }
    }

    // A salvage is built beside the damaged file; once it is complete, a kill at any later
    // step leaves it ready here, and the steps left are done now.
    const fs::path file = data_dir / file_name;
    const fs::path salvage_file = with_suffix(file, salvage_suffix);
    std::unique_ptr<PrefStore> store(new PrefStore(file, log));
    remove_with_companions(with_suffix(file, salvage_building_suffix));
    if (fs::exists(fs::symlink_status(salvage_file, ec))) {
        const fs::path moved = store->move_aside();
        store->put_salvage_in_place();
        log.error("prefs: finished replacing the damaged " + file.string() +
                  " with what could be read of it; the old file is " + moved.string());
    }
    // SQLite names a folder it may not create a file in "No such file or directory"; asking
    // the system first gets the real reason.
    if (const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        fd >= 0) {
        ::close(fd);
    } else {
        throw PrefStoreError("cannot open the preference store " + file.string() + ": " +
                             describe_errno(errno));
    }

    if (const auto damage = store->attach()) {
        store->detach();
        Salvage salvage{{}, *damage, 0, 0};
        const auto rows = salvage_copy(file, salvage.dropped);
        salvage.kept = rows.size();
        store->write_salvage(rows);
        salvage.moved_to = store->move_aside();
        store->put_salvage_in_place();
        if (const auto again = store->attach()) {
            throw PrefStoreError("cannot create a fresh preference store " + file.string() + ": " +
                                 *again);
        }
        std::string kept = "kept " + std::to_string(salvage.kept) + " values";
        if (salvage.dropped > 0) {
            kept += " and dropped " + std::to_string(salvage.dropped) + " unreadable rows";
        }
        log.error("prefs: " + file.string() + " is damaged (" + *damage + "); moved it to " +
                  salvage.moved_to.string() + ", " + kept);
        store->salvage_ = std::move(salvage);
    }
    log.info("prefs: opened " + file.string() + " with " + std::to_string(store->values_.size()) +
             " values");
    return store;
}

void PrefStore::put_salvage_in_place() const {
    std::error_code ec;
    fs::rename(with_suffix(file_, salvage_suffix), file_, ec);
    if (ec) {
        throw PrefStoreError("cannot put the salvaged preference store in place of " +
                             file_.string() + ": " + ec.message());
    }
}

void PrefStore::write_salvage(const std::map<std::string, int>& rows) {
    const fs::path salvage_file = with_suffix(file_, salvage_building_suffix);
    auto fresh = std::make_unique<PrefStore>();
    fresh->file_ = salvage_file;
    fresh->log_ = log_;
    if (const auto damage = fresh->attach()) {
        throw PrefStoreError("cannot create " + salvage_file.string() + ": " + *damage);
    }
    // One transaction, so the salvage is complete or absent.
    std::optional<std::string> problem;
    if (sqlite3_exec(fresh->db_.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(fresh->db_.get());
    }
    for (auto it = rows.begin(); !problem && it != rows.end(); ++it) {
        problem = fresh->write(it->first, it->second);
    }
    if (!problem) {
        const int rc = sqlite3_exec(fresh->db_.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) problem = describe_failure(fresh->db_.get(), rc);
    }
    // Closing folds the write-ahead log into the file; one left over means it could not.
    fresh.reset();
    std::error_code ec;
    if (!problem && fs::exists(with_suffix(salvage_file, "-wal"), ec)) {
        problem = "its write-ahead log could not be folded in";
    }
    if (!problem) {
        fs::rename(salvage_file, with_suffix(file_, salvage_suffix), ec);
        if (ec) problem = ec.message();
    }
    if (problem) {
        remove_with_companions(salvage_file);
        throw PrefStoreError("cannot save what could be read of the damaged preference store " +
                             file_.string() + ": " + *problem);
    }
}

std::optional<std::string> PrefStore::attach() {
    sqlite3* raw_db = nullptr;
    const int open_rc = sqlite3_open_v2(file_.c_str(), &raw_db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Even a failed open hands back a handle that must be closed.
    db_.reset(raw_db);
    sqlite3* db = db_.get();
    auto refuse = [&](std::string_view problem) {
        return PrefStoreError("cannot open the preference store " + file_.string() + ": " +
                              std::string(problem));
    };
    if (db == nullptr) throw refuse("out of memory");
    if (open_rc != SQLITE_OK) throw refuse(describe_failure(db, open_rc));
    // SQLite quietly opens a file it may not write read-only; the game would then save nothing.
    if (sqlite3_db_readonly(db, "main") == 1) {
        throw refuse(
            "the file is read-only; make it writable, or choose another folder with "
            "--data-dir");
    }

    // The file's fault gives a reason to move it aside; anything else stops the game.
    auto failure = [&](int rc, std::string_view what) -> std::optional<std::string> {
        std::string problem = std::string(what) + ": " + describe_failure(db, rc);
        if (is_damage(rc)) return problem;
        throw refuse(problem);
    };
    // Statements that name our table fail with a plain error when the schema is not ours.
    auto schema_failure = [&](int rc, std::string_view what) -> std::optional<std::string> {
        if ((rc & 0xff) == SQLITE_ERROR) return "wrong schema: " + std::string(sqlite3_errmsg(db));
        return failure(rc, what);
    };
    auto first_row = [&](const char* sql, std::string& out) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        const Statement statement(raw);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(raw);
        out.clear();
        if (rc == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(raw, 0)) {
                out = reinterpret_cast<const char*>(text);
            }
            return SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };

    auto load = [&]() -> std::optional<std::string> {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
        const Statement select(raw);
        if (rc != SQLITE_OK) return schema_failure(rc, "cannot read the values");
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            if (sqlite3_column_type(raw, 0) != SQLITE_TEXT ||
                sqlite3_column_type(raw, 1) != SQLITE_INTEGER) {
                return std::string("wrong schema: a key or value of the wrong type");
            }
            const std::int64_t value = sqlite3_column_int64(raw, 1);
            if (value < INT_MIN || value > INT_MAX) {
                return "wrong schema: value " + std::to_string(value) + " is out of range";
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            if (text == nullptr) return failure(SQLITE_NOMEM, "cannot read a key");
            values_.insert_or_assign(
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))),
                static_cast<int>(value));
        }
        if (rc != SQLITE_DONE) return failure(rc, "cannot read the values");
        return std::nullopt;
    };
    auto prepare_upsert = [&]() -> std::optional<std::string> {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db,
                                          "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                          -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        upsert_.reset(raw);
        if (rc != SQLITE_OK) return schema_failure(rc, "cannot prepare the write");
        return std::nullopt;
    };

    int rc = sqlite3_extended_result_codes(db, 1);
    if (rc != SQLITE_OK) return failure(rc, "cannot enable extended error codes");
    // One process owns the store, so the WAL index can live in memory: no -shm file to lose
    // or find replaced.
    rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "cannot lock the store");
    // Closing would otherwise delete the WAL of a file found damaged, and it belongs with it.
    int keep_wal = 1;
    rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep_wal);
    if (rc != SQLITE_OK) return failure(rc, "cannot keep the write-ahead log");
    rc = sqlite3_busy_timeout(db, 250);
    if (rc != SQLITE_OK) return failure(rc, "cannot set the busy timeout");

    // Everything about an existing file is checked before anything is written to it, so a
    // damaged file is moved aside exactly as it was found.
    std::string tables;
    rc = first_row("SELECT count(*) FROM sqlite_schema", tables);
    if (rc != SQLITE_OK) return failure(rc, "cannot read the schema");
    const bool fresh = tables == "0";
    if (!fresh) {
        std::string id;
        rc = first_row("PRAGMA application_id", id);
        if (rc != SQLITE_OK) return failure(rc, "cannot read the application id");
        if (id != std::to_string(application_id)) {
            return "not a preference store (application id " + id + ")";
        }
        std::string check;
        rc = first_row("PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return failure(rc, "integrity check failed");
        // The report runs over many lines under a "*** in database main ***" heading; the
        // first real line says enough for the log.
        if (check != "ok") {
            std::string_view report = check;
            while (report.starts_with("***") && report.find('\n') != std::string_view::npos) {
                report.remove_prefix(report.find('\n') + 1);
            }
            return "integrity check failed: " + std::string(report.substr(0, report.find('\n')));
        }
        if (auto damage = load()) return damage;
        if (auto damage = prepare_upsert()) return damage;
    }

    keep_wal = 0;
    rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep_wal);
    if (rc != SQLITE_OK) return failure(rc, "cannot set up the write-ahead log");

    // A WAL commit is in the kernel's page cache once sqlite3_step returns, and that survives
    // the process being killed; synchronous=NORMAL only skips the fsync that guards against
    // power loss, which keeps set() fast.
    std::string mode;
    rc = first_row("PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failure(rc, "cannot switch to write-ahead logging");
    if (mode != "wal") throw refuse("cannot switch to write-ahead logging (mode is " + mode + ")");
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "cannot set the sync mode");

    if (fresh) {
        const std::string create =
            "BEGIN;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
            "WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(application_id) + ";COMMIT;";
        rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "cannot create the table");
        if (auto damage = prepare_upsert()) return damage;
    }
    return std::nullopt;
}

void PrefStore::detach() {
    upsert_.reset();
    db_.reset();
    values_.clear();
}

fs::path PrefStore::move_aside() const {
    const std::string stamp = ".damaged-" + timestamp();
    fs::path target = with_suffix(file_, stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = with_suffix(file_, stamp + "-" + std::to_string(n));
    }
    // The journal files belong to the damaged file; left behind, they would be applied to the
    // fresh one, so they go first. A step a kill cut short is finished on the next start.
    for (const std::string_view companion : companions) {
        const fs::path from = with_suffix(file_, companion);
        fs::rename(from, with_suffix(target, companion), ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            throw PrefStoreError("cannot move " + from.string() + " aside: " + ec.message());
        }
    }
    fs::rename(file_, target, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        throw PrefStoreError("cannot move the damaged preference store " + file_.string() +
                             " aside: " + ec.message());
    }
    // A store of progress is kilobytes; one far larger holds nothing the game wrote.
    prune_moved_aside(file_, ".damaged-", 64u << 20, *log_);
    return target;
}

int PrefStore::get(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void PrefStore::set(std::string_view key, int value) {
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    if (!file_.empty()) save(key, value);
}

std::optional<std::string> PrefStore::write(std::string_view key, int value) {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = upsert_.get();

    // In WAL mode SQLite keeps writing to a file deleted or replaced under it, and such writes
    // are lost; a VFS that cannot tell answers with an error and the write goes ahead. A file
    // that could not be made again last time is tried again.
    int moved = 0;
    if (upsert == nullptr ||
        (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)) {
        moved_ = true;
        return "the file was moved or deleted while the game was running";
    }
    if (key.size() > static_cast<std::size_t>(INT_MAX)) return "the key is too long";
    if (refuse_writes_) return "the disk is full";

    if (observer_) observer_(key, value, false);
    // A default string_view has no data pointer, and binding nullptr would store NULL.
    const char* text = key.empty() ? "" : key.data();
    int rc = sqlite3_bind_text(upsert, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
    std::optional<std::string> problem;
    if (rc != SQLITE_DONE) problem = describe_failure(db, rc);
    // reset only repeats the step's error; clearing drops the pointer to the caller's key.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (!problem) page_storage_sync_soon();
    if (!problem && observer_) observer_(key, value, true);
    return problem;
}

bool PrefStore::remake() {
    // Something else in its place is not ours to write over.
    moved_ = false;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file_, ec)) || refuse_writes_) return false;
    auto values = std::move(values_);
    upsert_.reset();
    db_.reset();
    values_.clear();
    std::optional<std::string> problem;
    try {
        problem = attach();
    } catch (const PrefStoreError& error) {
        problem = error.what();
    }
    // Whatever happens to the file, the game goes on with what it had.
    for (const auto& [key, value] : values) values_.insert_or_assign(key, value);
    if (problem || !upsert_) {
        upsert_.reset();
        db_.reset();
        return false;
    }
    bool written = sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = values_.begin(); written && it != values_.end(); ++it) {
        sqlite3_stmt* upsert = upsert_.get();
        written = sqlite3_bind_text(upsert, 1, it->first.data(), static_cast<int>(it->first.size()),
                                    SQLITE_STATIC) == SQLITE_OK &&
                  sqlite3_bind_int(upsert, 2, it->second) == SQLITE_OK &&
                  sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    written = written && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!written) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    unsaved_.clear();
    log_->error("prefs: " + file_.string() +
                " was moved or deleted while the game was running; made it again with all " +
                std::to_string(values_.size()) + " values");
    return true;
}

bool PrefStore::flush() {
    if (file_.empty()) return true;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (write(it->first, it->second)) return moved_ && remake();
        it = unsaved_.erase(it);
    }
    return true;
}

void PrefStore::save(std::string_view key, int value) {
    // Older values go first so that the store never holds a newer value next to an older one
    // that was dropped.
    std::optional<std::string> problem;
    if (!flush()) problem = "earlier values are still waiting";
    if (!problem) {
        problem = write(key, value);
        if (problem && moved_ && remake()) problem.reset();
    }
    if (problem) {
        if (const auto it = unsaved_.find(key); it != unsaved_.end()) {
            it->second = value;
        } else {
            unsaved_.emplace(key, value);
        }
        clean_writes_ = 0;
        if (!failing_) {
            failing_ = true;
            log_->error("prefs: could not save \"" + std::string(key.substr(0, 64)) + "\" to " +
                        file_.string() + ": " + *problem +
                        "; progress is kept in memory and saved once writing works again");
        }
        return;
    }
    if (failing_ && ++clean_writes_ >= clean_run) {
        failing_ = false;
        log_->info("prefs: saving to " + file_.string() + " works again");
    }
}

}  // namespace engine
