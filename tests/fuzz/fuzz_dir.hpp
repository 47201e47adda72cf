#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of this fuzzing process's own for the files a reader takes by path, removed at exit.
inline const std::filesystem::path& fuzz_dir() {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            std::string pattern = std::filesystem::temp_directory_path() / "conedrive-fuzz-XXXXXX";
            if (mkdtemp(pattern.data()) == nullptr) std::abort();
            path = pattern;
        }
        ~Dir() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Dir dir;
    return dir.path;
}
