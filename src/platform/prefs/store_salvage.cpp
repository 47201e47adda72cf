/*
 * Recovers integer rows from a damaged SQLite file by working on a scratch copy beside it.
 * salvage_copy() checks the header, copies the file and its write-ahead log, pads a short copy and
 * opens it. salvage_rows() then scans each table that has the right columns, and readable_value()
 * decides which values count. The scratch files are removed before the rows are returned.
 */
#include "platform/prefs/store_salvage.hpp"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view scratch_suffix = ".scratch";

// A value stored as a whole REAL (7.0) is still the value the game wrote; anything else a
// row holds is not.
std::optional<int> readable_value(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            const std::int64_t value = sqlite3_column_int64(row, column);
            if (value < INT_MIN || value > INT_MAX) return std::nullopt;
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, column);
            // The range test comes before the cast, because casting a double that int cannot hold
            // is undefined. 7.0 gives 7; 7.5 and 2147483648.0 are refused.
            if (!std::isfinite(value) || value != std::trunc(value) || value < INT_MIN ||
                value > INT_MAX) {
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        default:
            return std::nullopt;
    }
}

// Every key/value row SQLite can still read, from any table with those columns (a renamed
// table too). A scan stopped by a damaged page is tried again from the other end.
std::map<std::string, int> salvage_rows(sqlite3* db, std::size_t& dropped) {
    std::map<std::string, int> rows;
    auto prepare = [&](const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
        return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(raw, sqlite3_finalize);
    };
    std::vector<std::string> tables;
    if (const auto list = prepare("SELECT name FROM sqlite_schema WHERE type = 'table'")) {
        while (sqlite3_step(list.get()) == SQLITE_ROW) {
            if (const unsigned char* name = sqlite3_column_text(list.get(), 0)) {
                tables.emplace_back(reinterpret_cast<const char*>(name));
            }
        }
    }
    // Shared by all tables and both scans, and filled even when the value is unreadable, so a
    // backward scan neither replaces a key already met nor counts it as dropped again.
    std::set<std::string> seen;
    for (const std::string& table : tables) {
        std::string quoted = "\"";
        // Doubling the quotes keeps any table name one identifier: a"b becomes "a""b".
        for (const char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += '"';
        for (const char* order : {"", " ORDER BY key DESC"}) {
            const auto select = prepare("SELECT key, value FROM " + quoted + order);
            // Preparing fails for a table without key and value columns, which skips it.
            if (!select) break;
            int rc;
            while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
                // The type is read before the text, since sqlite3_column_text() may convert the
                // value and leave its type undefined.
                const bool text = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
                const auto* chars =
                    reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
                if (!text || chars == nullptr) {
                    // Rows without a text key cannot be recognised on a second scan, so only the
                    // forward one counts them.
                    if (*order == '\0') ++dropped;
                    continue;
                }
                std::string key(chars,
                                static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
                if (*order != '\0' && seen.contains(key)) continue;
                seen.insert(key);
                if (const auto value = readable_value(select.get(), 1)) {
                    rows.insert_or_assign(std::move(key), *value);
                } else {
                    ++dropped;
                }
            }
            // A forward scan that reached the end has seen every row; only an error leads to the
            // backward one.
            if (rc == SQLITE_DONE) break;
        }
    }
    return rows;
}

}  // namespace

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Errors are ignored, so a missing companion does not stop the rest from being removed.
void remove_with_companions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const std::string_view companion : companions) {
        fs::remove(with_suffix(file, companion), ec);
    }
}

std::map<std::string, int> salvage_copy(const fs::path& file, std::size_t& dropped) {
    std::map<std::string, int> rows;
    std::ifstream in(file, std::ios::binary);
    char header[100] = {};
    // The 16 bytes compared include the terminating zero. A file shorter than the 100-byte header
    // also returns no rows.
    if (!in.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) {
        return rows;
    }
    in.close();
    const fs::path scratch = with_suffix(file, scratch_suffix);
    // copy_file() refuses an existing target, and an old log left beside the new copy could be
    // replayed into it.
    remove_with_companions(scratch);
    std::error_code ec;
    fs::copy_file(file, scratch, ec);
    // Committed rows may exist only in the log, which SQLite looks for under the database's own
    // name plus "-wal".
    if (!ec) fs::copy_file(with_suffix(file, "-wal"), with_suffix(scratch, "-wal"), ec);
    const auto byte = [&](int at) { return static_cast<std::uint64_t>(header[at] & 0xff); };
    std::uint64_t page_size = byte(16) << 8 | byte(17);
    // The two-byte field cannot hold 65536, so the format stores 1 for it.
    if (page_size == 1) page_size = 65536;
    const std::uint64_t pages = byte(28) << 24 | byte(29) << 16 | byte(30) << 8 | byte(31);
    const std::uint64_t size = fs::file_size(scratch, ec);
    // With 4096-byte pages and a count of 10, a 24576-byte copy grows to 40960 with zeros. The 64
    // MiB limit keeps a damaged header from demanding a huge file.
    if (!ec && size < page_size * pages && page_size * pages <= 64u << 20) {
        fs::resize_file(scratch, page_size * pages, ec);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        rows = salvage_rows(db, dropped);
    }
    // A failed open can still leave a handle that needs closing; closing null does nothing.
    sqlite3_close(db);
    remove_with_companions(scratch);
    return rows;
}

}  // namespace engine
