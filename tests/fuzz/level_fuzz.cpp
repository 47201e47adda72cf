/*
 * Writes the input to a file for the level reader and traps unless success leaves no error and
 * failure gives one line naming the file.
 */
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "driving/level_loader.hpp"
#include "fuzz_dir.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz_dir() / "level_01.json";
    // The temporary stream closes when this statement ends, so the bytes are written before the
    // reader opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    LevelDescription level;
    std::string error;
    const bool ok = read_level_file(file, level, error);
    if (ok == !error.empty()) __builtin_trap();
    if (!ok &&
        (error.find('\n') != std::string::npos || error.find(file.string()) == std::string::npos)) {
        __builtin_trap();
    }
    return 0;
}
