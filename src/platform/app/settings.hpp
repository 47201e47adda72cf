#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/key_bindings.hpp"

namespace engine {

class Log;

// What a player may change in settings.json in the data folder: the window, the share of it
// the 3D view is drawn at, the music's and the effects' volumes, the driving keys, the links
// the game opens and whether adverts are simulated on screen.
struct Settings {
    static constexpr const char* file_name = "settings.json";
    // The window sizes a file may hold, in pixels on each side.
    static constexpr int min_window = 320;
    static constexpr int max_window = 16384;

    int window_width = 1280;
    int window_height = 720;
    bool fullscreen = false;
    // Where the window's top-left corner was left on the desktop; none: centred.
    std::optional<int> window_x;
    std::optional<int> window_y;
    // Percent of full volume; the options' sliders set them.
    int music_volume = 100;
    int effects_volume = 100;
    KeyBindings keys;
    // The 3D view's share of the window's width and height, from min_render_scale to 1;
    // 0 is "auto", which the renderer picks for the window and the driver.
    static constexpr float min_render_scale = 0.25f;
    float render_scale = 0.0f;
    // The game has no pages of its own on the web yet: an empty address (the default) hides
    // the button that would open it.
    std::string store_page_url;
    std::string developer_page_url;
    std::string privacy_policy_url;
    bool ad_simulation = true;
    // The fields of the file this game does not know, as JSON, written back as they were:
    // a newer copy's settings survive an older copy saving the window size.
    std::string unknown_fields_json;

    // What a file held besides good settings.
    struct Reading {
        // Each "section.field: what is wrong; what is used instead"; the field kept its default.
        std::vector<std::string> bad_fields;
        // "field" or "section.field", for a field this game does not know.
        std::vector<std::string> unknown_fields;
    };

    // Reads `data_dir/settings.json`, writing the defaults there when it is missing. A file
    // that cannot be read or parsed gives one error line naming the file and the problem; it
    // is moved aside under a timestamped name and the defaults are written and used. A field
    // with a wrong value falls back to its default alone, with an error line naming the file
    // and the field, and the file is left as it is; fields the game does not know are named
    // in one line.
    static Settings load_or_create(const std::filesystem::path& data_dir, Log& log);
    // Fields missing from `json` keep their defaults, and so do wrong ones, each told in
    // `reading`; unknown fields are told there and kept to be written back, so an older game
    // reads a newer file and loses nothing of it. When the text is not one JSON object returns
    // nothing and says why in `error`.
    static std::optional<Settings> parse(std::string_view json, std::string& error,
                                         Reading* reading = nullptr);
    std::string to_json() const;
    // Temporary file, fsync, rename: a kill or a full disk never leaves a half-written file.
    bool write_atomically(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace engine
