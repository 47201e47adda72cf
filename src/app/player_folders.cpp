/*
 * Works out the folders that hold a player's files, from the flag or the environment, and carries
 * the contents of an older folder over to them. An environment variable counts when it holds an
 * absolute path; otherwise a place under HOME is taken. Entries are renamed to their new place,
 * with a flushed copy as the second choice, so the original goes after its copy is in place. The
 * move may change the folder set passed to it, so callers have to read that set after the move and
 * not before.
 */
#include "app/player_folders.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/app/settings.hpp"
#include "platform/prefs/pref_store.hpp"

namespace fs = std::filesystem;

namespace {

// With HOME=/home/a, XDG_DATA_HOME unset and the fallback .local/share, this gives
// /home/a/.local/share. A relative value is treated like an unset one. With neither variable
// usable, the result is relative to the working directory.
fs::path xdg_home(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && fs::path(value).is_absolute()) return value;
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute()) return fs::path(home) / fallback;
    return ".conedrive";
}

// Folders go through here as well as files, because a rename is recorded in the folder that holds
// the name; callers add O_DIRECTORY for those.
bool sync_path(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A copy under a temporary name, flushed, renamed into place, its folder flushed: only
// then does the original go.
bool copy_durably(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    // The temporary name sits beside the target, so the rename stays within one file system and
    // the final name never shows a half-written file.
    fs::path part = to;
    part += ".part";
    if (fs::is_directory(from, ec)) {
        // Overwriting lets a ".part" left behind by an interrupted run be used again.
        fs::copy(from, part, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                 ec);
    } else {
        fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
        if (!ec && !sync_path(part, O_RDONLY)) ec = std::error_code(errno, std::generic_category());
    }
    if (!ec) fs::rename(part, to, ec);
    if (!ec && !sync_path(to.parent_path(), O_RDONLY | O_DIRECTORY)) {
        ec = std::error_code(errno, std::generic_category());
    }
    if (ec) {
        error = ec.message();
        // The message is taken before this call, which overwrites `ec` with its own result.
        fs::remove_all(part, ec);
        return false;
    }
    // A failure to remove the original still counts as a move, since the copy is already in place.
    fs::remove_all(from, ec);
    return true;
}

}  // namespace

PlayerFolders player_folders(const std::string& data_dir_flag) {
    if (!data_dir_flag.empty()) {
        const fs::path dir(data_dir_flag);
        return {dir, dir, dir, dir};
    }
#ifdef __EMSCRIPTEN__
    // The page mounts IndexedDB there before main (web/pre.js).
    const fs::path saved("/save/conedrive");
    return {saved, saved, saved, saved};
#endif
    return {xdg_home("XDG_DATA_HOME", ".local/share") / "conedrive",
            xdg_home("XDG_CONFIG_HOME", ".config") / "conedrive",
            xdg_home("XDG_CACHE_HOME", ".cache") / "conedrive",
            xdg_home("XDG_STATE_HOME", ".local/state") / "conedrive"};
}

fs::path pictures_folder() {
    const char* value = std::getenv("XDG_PICTURES_DIR");
    if (value != nullptr && fs::path(value).is_absolute()) return value;
    const char* home_env = std::getenv("HOME");
    const std::string home = home_env != nullptr ? home_env : "";
    // xdg-user-dirs writes lines as XDG_PICTURES_DIR="$HOME/Pictures".
    std::ifstream dirs(xdg_home("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        // Matching at position 0 passes over comment lines, and an empty line fails there before
        // back() is asked for a last character.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        // For XDG_PICTURES_DIR="$HOME/Pictures", 33 characters with a key of 18, this takes 14
        // characters: $HOME/Pictures. With HOME=/home/a the next line makes it /home/a/Pictures.
        std::string path = line.substr(key.size(), line.size() - key.size() - 1);
        if (path.rfind("$HOME", 0) == 0) path = home + path.substr(5);
        if (fs::path(path).is_absolute() && path.find("..") == std::string::npos) return path;
    }
    if (fs::path(home).is_absolute()) return fs::path(home) / "Pictures";
    return ".";
}

fs::path old_data_folder() {
    return xdg_home("XDG_DATA_HOME", ".local/share") / "conedrive" / "conedrive";
}

std::vector<std::string> move_old_files(const fs::path& old_folder, PlayerFolders& folders) {
    std::vector<std::string> notes;
    std::error_code ec;
    // The status is that of the name itself, so a symbolic link in place of the old folder is left
    // alone.
    if (!fs::is_directory(fs::symlink_status(old_folder, ec))) return notes;
    // The names are gathered first, because renaming entries away while iterating could make the
    // iterator miss some.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(old_folder, ec))
        entries.push_back(entry.path());
    bool store_left = false;
    for (const fs::path& from : entries) {
        const std::string name = from.filename().string();
        const fs::path to = name == engine::Settings::file_name ? folders.config / name
                            : name == "shaders"                 ? folders.cache / name
                                                                : folders.data / name;
        // Files whose names begin with the store's name count as the store, so its journal does
        // too. A ".damaged" one does not: failing to move it must not send the player back to the
        // old folder.
        const bool is_store = name.rfind(engine::PrefStore::file_name, 0) == 0 &&
                              name.find(".damaged") == std::string::npos;
        // A dangling link also counts as taken here, since the link is not followed.
        if (fs::exists(fs::symlink_status(to, ec))) {
            notes.push_back("files: kept " + from.string() + " where it was: " + to.string() +
                            " is already there");
            continue;
        }
        fs::create_directories(to.parent_path(), ec);
        fs::rename(from, to, ec);
        std::string error;
        if (ec && !copy_durably(from, to, error)) {
            notes.push_back("files: could not move " + from.string() + " to " + to.string() + " (" +
                            error + "); it stays where it was");
            store_left = store_left || is_store;
            continue;
        }
        notes.push_back("files: moved " + from.string() + " to " + to.string());
    }
    sync_path(folders.data, O_RDONLY | O_DIRECTORY);
    if (store_left) {
        folders.data = old_folder;
        notes.push_back("files: playing on with the progress in " + old_folder.string());
    } else {
        fs::remove(old_folder, ec);  // only when nothing was left in it
    }
    return notes;
}
