#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files the game reads from outside (settings, levels, adverts, scenarios) stay far below
// this; anything bigger is a mistake, not data.
inline constexpr std::size_t max_text_file_bytes = 4u << 20;

// Reads a player's or designer's file as text without ever blocking: a FIFO, a device or a
// folder is refused, as are files over `max_bytes` and bytes that are not UTF-8. On a
// problem returns nothing and puts one line saying what (without the file name) in `error`.
std::optional<std::string> read_text_file(const std::filesystem::path& file, std::string& error,
                                          std::size_t max_bytes = max_text_file_bytes);

// `text` fit for one log line: control bytes escaped, cut after `max_chars` with "...".
std::string printable(std::string_view text, std::size_t max_chars = 200);

}  // namespace engine
