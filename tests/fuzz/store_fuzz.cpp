#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz_dir.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/prefs/pref_store_error.hpp"

// The bytes stand for prefs.sqlite3 as the game finds it at start: the store opens it,
// moves it aside as damaged, or refuses with a PrefStoreError; it never crashes, and a store
// that opened can be written and read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzz_dir() / "data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / engine::PrefStore::file_name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    log.set_echo(false);
    try {
        const auto store = engine::PrefStore::open(dir, log);
        store->set("levelnumber", 7);
        if (store->get("levelnumber") != 7) __builtin_trap();
    } catch (const engine::PrefStoreError&) {
    }
    return 0;
}
