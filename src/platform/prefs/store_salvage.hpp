#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// A salvage is built under the first name and renamed to the second once it is complete.
inline constexpr std::string_view salvage_building_suffix = ".salvage-tmp";
inline constexpr std::string_view salvage_suffix = ".salvage";
inline constexpr std::string_view companions[] = {"-wal", "-shm", "-journal"};

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix);

// Removes the file and the journal files SQLite keeps beside it.
void remove_with_companions(const std::filesystem::path& file);

// Reads a copy, so the damaged file is moved aside exactly as it was found. A file cut short
// is padded back to the size its header gives: SQLite then loses only the missing pages
// instead of every row. A file that is not SQLite at all is not copied.
// dropped counts the rows found but not readable.
std::map<std::string, int> salvage_copy(const std::filesystem::path& file, std::size_t& dropped);

}  // namespace engine
