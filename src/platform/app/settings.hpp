#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// What a player may change in settings.json in the data folder: the window, the share of it
// the 3D view is drawn at, the links the game opens and whether adverts are simulated on
// screen.
struct Settings {
    static constexpr const char* file_name = "settings.json";
    // The window sizes a file may hold, in pixels on each side.
    static constexpr int min_window = 320;
    static constexpr int max_window = 16384;

    int window_width = 1280;
    int window_height = 720;
    bool fullscreen = false;
    // The 3D view's share of the window's width and height, from min_render_scale to 1;
    // 0 is "auto" (full size up to 1280 x 720, less above, as the renderer picks).
    static constexpr float min_render_scale = 0.25f;
    float render_scale = 0.0f;
    std::string store_page_url = "https://play.google.com/store/apps/details?id=com.conedrive.game";
    std::string developer_page_url = "https://play.google.com/store/apps/developer?id=Cone+Drive";
    std::string privacy_policy_url = "https://conedrive.example.com/privacy";
    bool ad_simulation = true;

    // Reads `data_dir/settings.json`, writing the defaults there when it is missing. A file
    // that cannot be read or parsed, or holds a wrong value, gives one error line naming the
    // file and the problem; it is moved aside under a timestamped name and the defaults are
    // written and used.
    static Settings load_or_create(const std::filesystem::path& data_dir, Log& log);
    // Fields missing from `json` keep their defaults; unknown fields are ignored so an
    // older game reads a newer file. On a problem returns nothing and says what in `error`.
    static std::optional<Settings> parse(std::string_view json, std::string& error);
    std::string to_json() const;
    // Temporary file, fsync, rename: a kill or a full disk never leaves a half-written file.
    bool write_atomically(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace engine
