#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

class Log;

// Files moved aside as damaged stay for the player to look at, but not without end: of those
// named `original` + `marker` + a timestamp (with their -wal, -shm and -journal), the newest
// `keep` stay, and any larger than `max_bytes` with its companions goes at once. Each removal
// is one log line.
void prune_moved_aside(const std::filesystem::path& original, std::string_view marker,
                       std::uintmax_t max_bytes, Log& log, std::size_t keep = 3);

}  // namespace engine
