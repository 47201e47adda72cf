#include "platform/app/settings.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/app/log.hpp"

namespace engine {

namespace {

using nlohmann::json;

constexpr int min_window = 320;
constexpr int max_window = 16384;

struct Problem {
    std::string text;
};

const json* member(const json& parent, const char* key) {
    auto it = parent.find(key);
    return it == parent.end() ? nullptr : &*it;
}

const json& section(const json& root, const char* key) {
    static const json empty = json::object();
    const json* s = member(root, key);
    if (s == nullptr) return empty;
    if (!s->is_object()) throw Problem{std::string(key) + ": must be an object"};
    return *s;
}

void read_int(const json& parent, const char* sec, const char* key, int& out) {
    const json* v = member(parent, key);
    if (v == nullptr) return;
    if (!v->is_number_integer() || v->get<long long>() < min_window ||
        v->get<long long>() > max_window) {
        throw Problem{std::string(sec) + "." + key + ": must be a whole number from " +
                      std::to_string(min_window) + " to " + std::to_string(max_window)};
    }
    out = v->get<int>();
}

void read_bool(const json& parent, const char* sec, const char* key, bool& out) {
    const json* v = member(parent, key);
    if (v == nullptr) return;
    if (!v->is_boolean()) throw Problem{std::string(sec) + "." + key + ": must be true or false"};
    out = v->get<bool>();
}

void read_link(const json& parent, const char* sec, const char* key, std::string& out) {
    const json* v = member(parent, key);
    if (v == nullptr) return;
    const std::string name = std::string(sec) + "." + key;
    if (!v->is_string()) throw Problem{name + ": must be a web address in quotes"};
    const std::string s = v->get<std::string>();
    if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) {
        throw Problem{name + ": must start with http:// or https://"};
    }
    out = s;
}

// Line and column of a byte offset, for a parse error a player can find.
std::string position(std::string_view text, std::size_t byte) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<Settings> Settings::parse(std::string_view text, std::string& error) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = "not valid JSON at " + position(text, e.byte);
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "must hold one JSON object";
        return std::nullopt;
    }
    Settings s;
    try {
        const json& window = section(root, "window");
        read_int(window, "window", "width", s.window_width);
        read_int(window, "window", "height", s.window_height);
        read_bool(window, "window", "fullscreen", s.fullscreen);
        const json& links = section(root, "links");
        read_link(links, "links", "store_page", s.store_page_url);
        read_link(links, "links", "developer_page", s.developer_page_url);
        read_link(links, "links", "privacy_policy", s.privacy_policy_url);
        const json& ads = section(root, "ads");
        read_bool(ads, "ads", "simulate", s.ad_simulation);
    } catch (const Problem& p) {
        error = p.text;
        return std::nullopt;
    }
    return s;
}

std::string Settings::to_json() const {
    const json root = {
        {"window",
         {{"width", window_width}, {"height", window_height}, {"fullscreen", fullscreen}}},
        {"links",
         {{"store_page", store_page_url},
          {"developer_page", developer_page_url},
          {"privacy_policy", privacy_policy_url}}},
        {"ads", {{"simulate", ad_simulation}}},
    };
    return root.dump(2) + "\n";
}

Settings Settings::load_or_create(const std::filesystem::path& data_dir, Log& log) {
    const std::filesystem::path path = data_dir / file_name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Settings defaults;
        std::filesystem::create_directories(data_dir, ec);
        std::ofstream out(path, std::ios::binary);
        out << defaults.to_json();
        out.close();
        if (!out) {
            log.error(path.string() + ": cannot write the default settings; using them anyway");
        } else {
            log.info("Wrote the default settings to " + path.string());
        }
        return defaults;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        log.error(path.string() + ": cannot be read; using the default settings");
        return Settings{};
    }
    std::string error;
    if (auto s = parse(buffer.str(), error)) return *s;
    log.error(path.string() + ": " + error + "; using the default settings");
    return Settings{};
}

}  // namespace engine
