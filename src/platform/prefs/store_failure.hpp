#pragma once
#include <string>

struct sqlite3;

namespace engine {

// Whether an SQLite result code blames the file itself rather than the system.
bool is_damage(int rc);

// What the player can do about a refusal from the system.
std::string describe_errno(int error);

// SQLite's "disk I/O error" alone does not tell a player what to do.
std::string describe_failure(sqlite3* db, int rc);

}  // namespace engine
