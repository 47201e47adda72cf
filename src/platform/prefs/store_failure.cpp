/*
 * Turns SQLite result codes and errno values into a damage verdict or a line of advice for the
 * player. describe_failure() weighs the result code together with the system error behind it, and
 * the first matching cause decides the text. Without a match it returns SQLite's own message, plus
 * the system's when there is one.
 */
#include "platform/prefs/store_failure.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool is_damage(int rc) {
    // The low byte is the primary code, so an extended code such as SQLITE_CORRUPT_INDEX still
    // counts as SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe_errno(int error) {
    const std::string text = std::strerror(error);
    switch (error) {
        case EROFS:
            return text + "; the folder is on a read-only disk, choose another with --data-dir";
        case EACCES:
        case EPERM:
            return text +
                   "; make the file and its folder writable, or choose another with "
                   "--data-dir";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full; free some space";
        default:
            return text;
    }
}

std::string describe_failure(sqlite3* db, int rc) {
    const int system = sqlite3_system_errno(db);
    std::string text = sqlite3_errmsg(db);
    // These are extended codes, so rc must keep its upper bits: a plain SQLITE_IOERR matches none
    // of them.
    const bool write_failed = rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC ||
                              rc == SQLITE_IOERR_TRUNCATE || rc == SQLITE_IOERR_SHMSIZE;
    if ((rc & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT || system == EFBIG ||
        write_failed) {
        return "the disk is full; free some space";
    }
    // Each copy of the game holds the store's lock for as long as it runs.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        return "Cone Drive is already running with this data folder; close it first, or choose "
               "another folder with --data-dir";
    }
    if (system == EROFS) return describe_errno(system);
    if ((rc & 0xff) == SQLITE_READONLY || system == EACCES || system == EPERM) {
        // SQLite can report read-only with no system error behind it; errno 0 then prints as
        // "read-only".
        return text + " (" + (system != 0 ? std::strerror(system) : "read-only") +
               "); make the file and its folder writable, or choose another with --data-dir";
    }
    if (system != 0) text += std::string(" (") + std::strerror(system) + ")";
    return text;
}

}  // namespace engine
