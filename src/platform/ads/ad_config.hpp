#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// What each placement index may show, and the two links the service supplies. The file
// (content/ads.json) is one object:
//   "rate_us_link", "more_apps_link": http(s) links, optional;
//   "placements": a list with an entry for every game placement (0 to 8; more may follow),
//     each {"index": N, "name": text, "banner": "top" | "bottom" | "top-left" | "top-right" |
//     "none", "interstitial": bool, "rewarded": bool, "native": bool, "icon": bool};
//     only "index" is required, the rest default to a bottom banner and every format;
//   "interstitial_cap": {"first_after_seconds": S, "every_seconds": S}, optional: the pacing
//     an ad network applies, no interstitial in the first S seconds of a session and none
//     within S seconds of the last full-screen advert (rewarded videos are never held back).
// Unknown fields are refused so that a misspelt one never goes unnoticed.
class AdConfig {
public:
    enum class BannerPosition { none, top, bottom, top_left, top_right };

    struct Placement {
        std::string name;
        BannerPosition banner = BannerPosition::bottom;
        bool interstitial = true;
        bool rewarded = true;
        bool native = true;
        bool icon = true;
    };

    // Real seconds; 0 holds nothing back.
    struct InterstitialCap {
        float first_after_seconds = 0.0f;
        float every_seconds = 0.0f;
    };

    // The placements the game uses, 0 to 8.
    static constexpr int game_placements = 9;

    // Every game placement with a bottom banner and every other format.
    static AdConfig defaults();
    // A file that cannot be read or is wrong in any field gives one error line naming the
    // file and the field, and the defaults.
    static AdConfig load(const std::filesystem::path& file, Log& log);
    // The error names `source` and the field; nullopt on any error.
    static std::optional<AdConfig> parse(std::string_view text, const std::string& source,
                                         std::string& error);

    // nullptr for an index the file does not list.
    const Placement* placement(int index) const;
    const std::map<int, Placement>& placements() const { return placements_; }
    const InterstitialCap& interstitial_cap() const { return cap_; }
    const std::string& rate_us_link() const { return rate_us_link_; }
    const std::string& more_apps_link() const { return more_apps_link_; }
    void set_links(std::string rate_us, std::string more_apps);

    static std::string_view position_name(BannerPosition position);

private:
    std::map<int, Placement> placements_;
    InterstitialCap cap_;
    std::string rate_us_link_ = "https://conedrive.example/store";
    std::string more_apps_link_ = "https://conedrive.example/developer";
};

}  // namespace engine
