#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Where the game's read-only data (levels/, ads.json) lives: beside the binary, as a build
// tree lays it out, or where `cmake --install` put it relative to the binary: the configured
// data folder, share/conedrive or Debian's share/games/conedrive.
// Nothing in the binary names the folder it was built from, so an installed game runs
// wherever its prefix is.
// The first candidate that holds a levels folder; nothing, with one line for the player in
// `error`, when none does.
std::optional<std::filesystem::path> find_content_folder(std::string& error);
