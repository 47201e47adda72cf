/*
 * Turns a JSON text into an AdConfig, or into one error message that names the faulty field.
 * load() reads the file and hands its text to parse(), whose helpers check each value and throw
 * FieldError at the first fault. One fault rejects the whole text; load() then logs it and returns
 * defaults(), so its caller gets a configuration either way. Both routes leave an entry for each
 * index from 0 to game_placements - 1, and a parsed text may add higher ones.
 */
#include "platform/ads/ad_config.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/link_opener.hpp"
#include "platform/base/log.hpp"
#include "platform/base/text_file.hpp"

namespace engine {

namespace {

using nlohmann::json;

// Read in both directions: read_position() looks up the text and position_name() the enum value.
// The error text in read_position() lists the names separately, so a new position has to be added
// there too.
constexpr std::array<std::pair<AdConfig::BannerPosition, std::string_view>, 5> position_names{{
    {AdConfig::BannerPosition::none, "none"},
    {AdConfig::BannerPosition::top, "top"},
    {AdConfig::BannerPosition::bottom, "bottom"},
    {AdConfig::BannerPosition::top_left, "top-left"},
    {AdConfig::BannerPosition::top_right, "top-right"},
}};

// Thrown inside parse() only, carrying the field path.
struct FieldError {
    // The path as the message shows it, such as "placements[3].banner".
    std::string field;
    std::string problem;
};

// A misspelt key stops the parse; otherwise it would pass unnoticed and its field would quietly
// take the default. An empty path means the top level, where the key is reported without a leading
// dot.
void check_keys(const json& object, const std::string& path,
                std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) throw FieldError{path.empty() ? key : path + "." + key, "unknown field"};
    }
}

// Only an absent key gives the fallback: null, 0 or "true" in quotes is an error.
bool read_bool(const json& object, const char* key, const std::string& path, bool fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) throw FieldError{path + "." + key, "expected true or false"};
    return it->get<bool>();
}

std::string read_link(const json& object, const char* key, std::string fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) throw FieldError{key, "expected a link in quotes"};
    std::string link = it->get<std::string>();
    if (!LinkOpener::is_web_link(link)) {
        throw FieldError{key, "\"" + link + "\" is not an http or https link"};
    }
    return link;
}

// An absent "banner" means bottom, so a placement without a banner has to say "none". Names must
// match exactly; "Top" is refused.
AdConfig::BannerPosition read_position(const json& object, const std::string& path) {
    const auto it = object.find("banner");
    if (it == object.end()) return AdConfig::BannerPosition::bottom;
    const std::string field = path + ".banner";
    const std::string problem = "expected one of top, bottom, top-left, top-right, none";
    if (!it->is_string()) throw FieldError{field, problem};
    const std::string text = it->get<std::string>();
    for (const auto& [position, name] : position_names) {
        if (text == name) return position;
    }
    throw FieldError{field, "\"" + text + "\": " + problem};
}

float read_seconds(const json& object, const char* key, const std::string& path) {
    const auto it = object.find(key);
    if (it == object.end()) return 0.0f;
    // The type is tested first because get() on a non-number throws the JSON library's own
    // exception, which the FieldError handler in parse() does not catch. Both 0 and 3600 are
    // accepted.
    if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 3600.0)
        throw FieldError{path + "." + key, "expected seconds from 0 to 3600"};
    return it->get<float>();
}

}  // namespace

// A name's place in the list is its placement index: "start" is 0, "main menu" is 1. Reordering
// the names would attach them to other placements.
AdConfig AdConfig::defaults() {
    static constexpr std::array<std::string_view, game_placements> names{
        "start",         "main menu",     "loading panels",    "next level", "pause panel",
        "failure panel", "success panel", "back to main menu", "quit dialog"};
    AdConfig config;
    for (int i = 0; i < game_placements; ++i) {
        Placement p;
        p.name = std::string(names[static_cast<std::size_t>(i)]);
        config.placements_.emplace(i, std::move(p));
    }
    return config;
}

std::optional<AdConfig> AdConfig::parse(std::string_view text, const std::string& source,
                                        std::string& error) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages open with a bracketed identifier, such as
        // "[json.exception.parse_error.101] "; this cuts it off and keeps the description.
        if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        error = source + ": not valid JSON: " + printable(what);
        return std::nullopt;
    }
    try {
        if (!root.is_object()) throw FieldError{"(top level)", "expected an object"};
        check_keys(root, "", {"rate_us_link", "more_apps_link", "placements", "interstitial_cap"});
        AdConfig config;
        // Without this object the cap keeps the values of a new AdConfig. When it is present, a
        // field left out becomes 0: {"every_seconds": 60} sets first_after_seconds to 0.
        if (const auto cap = root.find("interstitial_cap"); cap != root.end()) {
            if (!cap->is_object()) throw FieldError{"interstitial_cap", "expected an object"};
            check_keys(*cap, "interstitial_cap", {"first_after_seconds", "every_seconds"});
            config.cap_.first_after_seconds =
                read_seconds(*cap, "first_after_seconds", "interstitial_cap");
            config.cap_.every_seconds = read_seconds(*cap, "every_seconds", "interstitial_cap");
        }
        // The current value is passed as the fallback, so an absent link leaves the built-in one
        // in place.
        config.rate_us_link_ = read_link(root, "rate_us_link", config.rate_us_link_);
        config.more_apps_link_ = read_link(root, "more_apps_link", config.more_apps_link_);
        const auto list = root.find("placements");
        if (list == root.end()) throw FieldError{"placements", "missing"};
        if (!list->is_array()) throw FieldError{"placements", "expected a list"};
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const std::string path = "placements[" + std::to_string(i) + "]";
            if (!entry.is_object()) throw FieldError{path, "expected an object"};
            check_keys(entry, path,
                       {"index", "name", "banner", "interstitial", "rewarded", "native", "icon"});
            const auto index = entry.find("index");
            if (index == entry.end()) throw FieldError{path + ".index", "missing"};
            // The range is checked as long long before the value is narrowed to int. A number
            // written as 3.0 counts as a float and is refused.
            if (!index->is_number_integer() || index->get<long long>() < 0 ||
                index->get<long long>() > 1000) {
                throw FieldError{path + ".index", "expected a whole number from 0 to 1000"};
            }
            const int n = index->get<int>();
            Placement p;
            const auto name = entry.find("name");
            if (name != entry.end()) {
                if (!name->is_string()) throw FieldError{path + ".name", "expected text"};
                p.name = name->get<std::string>();
            }
            p.banner = read_position(entry, path);
            // The four ad kinds are on unless switched off, so {"index": 3} alone gives a bottom
            // banner and all four.
            p.interstitial = read_bool(entry, "interstitial", path, true);
            p.rewarded = read_bool(entry, "rewarded", path, true);
            p.native = read_bool(entry, "native", path, true);
            p.icon = read_bool(entry, "icon", path, true);
            // emplace() does not overwrite, so without this test a repeated index would silently
            // keep the first entry.
            if (!config.placements_.emplace(n, std::move(p)).second) {
                throw FieldError{path + ".index", "placement " + std::to_string(n) + " twice"};
            }
        }
        // Entries may come in any order, so gaps can be seen only after the whole list is read.
        for (int i = 0; i < game_placements; ++i) {
            if (!config.placements_.contains(i)) {
                throw FieldError{"placements", "no entry for placement " + std::to_string(i)};
            }
        }
        return config;
    } catch (const FieldError& e) {
        error = source + ": " + printable(e.field) + ": " + printable(e.problem);
        return std::nullopt;
    }
}

AdConfig AdConfig::load(const std::filesystem::path& file, Log& log) {
    std::string error;
    if (const auto text = read_text_file(file, error)) {
        // parse() puts the source in front of its own errors; a read error lacks it, so the else
        // branch adds the file name.
        if (auto config = parse(*text, file.string(), error)) return std::move(*config);
    } else {
        error = file.string() + ": " + error;
    }
    log.error("ads: " + error + "; using the default placements");
    return defaults();
}

// Returns null for an index without an entry. The pointer refers into this AdConfig, so it must
// not outlive it.
const AdConfig::Placement* AdConfig::placement(int index) const {
    const auto it = placements_.find(index);
    return it == placements_.end() ? nullptr : &it->second;
}

void AdConfig::set_links(std::string rate_us, std::string more_apps) {
    rate_us_link_ = std::move(rate_us);
    more_apps_link_ = std::move(more_apps);
}

std::string_view AdConfig::position_name(BannerPosition position) {
    for (const auto& [p, name] : position_names) {
        if (p == position) return name;
    }
    return "none";
}

}  // namespace engine
