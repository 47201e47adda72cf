/*
 * Limits how many set-aside copies of a file pile up beside it. One pass over the folder groups
 * the matching files by base name; a second walks the groups from the highest name down and
 * deletes those too large or beyond the count. Deleting starts only after the listing has ended,
 * so removals cannot disturb the directory iterator.
 */
#include "platform/base/moved_aside.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/log.hpp"

namespace engine {

namespace fs = std::filesystem;

void prune_moved_aside(const fs::path& original, std::string_view marker, std::uintmax_t max_bytes,
                       Log& log, std::size_t keep) {
    const std::string prefix = original.filename().string() + std::string(marker);
    // Each moved file with its companions, by name; the timestamp in it sorts oldest first.
    std::map<std::string, std::vector<fs::path>, std::greater<>> moved;
    std::error_code ec;
    for (fs::directory_iterator it(original.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        for (const std::string_view companion : {"-wal", "-shm", "-journal"}) {
            if (name.ends_with(companion)) {
                // A name ending in "-wal" loses those four characters and so joins the group of
                // its main file, even when that file is absent.
                name.resize(name.size() - companion.size());
                break;
            }
        }
        moved[name].push_back(it->path());
    }
    std::size_t kept = 0;
    for (const auto& [name, files] : moved) {
        std::uintmax_t bytes = 0;
        for (const fs::path& file : files) {
            const std::uintmax_t size = fs::file_size(file, ec);
            if (!ec) bytes += size;
        }
        std::string why;
        // An oversized group uses up no place, as `kept` grows only in the next branch: with
        // `keep` at 3, one large group and three small ones leave all three small ones.
        if (bytes > max_bytes) {
            why = "it is larger than " + std::to_string(max_bytes) + " bytes";
        } else if (++kept > keep) {
            why = "only the newest " + std::to_string(keep) + " are kept";
        } else {
            continue;
        }
        for (const fs::path& file : files) fs::remove_all(file, ec);
        log.info("removed " + (original.parent_path() / name).string() + ": " + why);
    }
}

}  // namespace engine
