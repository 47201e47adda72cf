#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "driving/level_description.hpp"

// Reads one level file. On failure `error` is one line naming the file and the field.
bool read_level_file(const std::filesystem::path& file, LevelDescription& out, std::string& error);

// Reads every *.json file of `dir`; their "level" numbers must run 1, 2, ... without gaps.
// Nothing is built when any file is broken.
bool read_level_folder(const std::filesystem::path& dir, std::vector<LevelDescription>& out,
                       std::string& error);
