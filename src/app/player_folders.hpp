#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Where a player's files go: progress and the event log in `data`, settings.json in
// `config`, the kept drawing programs in `cache`, the log files in `state`.
struct PlayerFolders {
    std::filesystem::path data;
    std::filesystem::path config;
    std::filesystem::path cache;
    std::filesystem::path state;
};

// `--data-dir DIR` keeps all of them in DIR; otherwise each is "conedrive" under its
// $XDG_*_HOME, or under the XDG default in $HOME when that is unset or not absolute.
PlayerFolders player_folders(const std::string& data_dir_flag);

// Where F12 puts its pictures: $XDG_PICTURES_DIR, or the pictures folder named in
// user-dirs.dirs of the config home, or ~/Pictures.
std::filesystem::path pictures_folder();

// Where games before this one kept everything: SDL's preference path for "conedrive",
// $XDG_DATA_HOME/conedrive/conedrive.
std::filesystem::path old_data_folder();

// Moves what the game kept in `old_folder` to the folders it now uses: settings.json to
// `config`, shaders/ to `cache`, everything else (the store with its journal, the event
// log, files moved aside) to `data`. A file whose new place is taken stays where it was.
// Each move is a rename or, across file systems, a copy made durable before the original
// goes, so a kill at any moment leaves the progress in one place or the other. Returns a
// line for the log about each thing done or left; when the store could not be moved,
// `folders.data` becomes the old folder, so the player's progress is still the one played.
std::vector<std::string> move_old_files(const std::filesystem::path& old_folder,
                                        PlayerFolders& folders);
