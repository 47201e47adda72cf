#include "platform/app/settings.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/base/log.hpp"
#include "platform/base/moved_aside.hpp"
#include "platform/base/page_storage.hpp"
#include "platform/base/text_file.hpp"
#include "platform/base/timestamp.hpp"

namespace engine {

namespace {

using nlohmann::json;

constexpr int min_window = Settings::min_window;
constexpr int max_window = Settings::max_window;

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

// "auto" (0) or a number from the smallest scale to 1.
void read_scale(const json& parent, const char* sec, const char* key, float& out) {
    const json* v = member(parent, key);
    if (v == nullptr) return;
    if (v->is_string() && v->get<std::string>() == "auto") {
        out = 0.0f;
        return;
    }
    if (!v->is_number() || v->get<double>() < Settings::min_render_scale ||
        v->get<double>() > 1.0) {
        throw Problem{std::string(sec) + "." + key + ": must be \"auto\" or a number from " +
                      std::to_string(Settings::min_render_scale).substr(0, 4) + " to 1"};
    }
    out = v->get<float>();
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
    } catch (const json::exception&) {
        // The one other thing the parser throws: a number past the range of a double.
        error = "not valid JSON: holds a number too large to read";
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
        read_scale(section(root, "graphics"), "graphics", "render_scale", s.render_scale);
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
        {"graphics", {{"render_scale", render_scale > 0.0f ? json(render_scale) : json("auto")}}},
        {"links",
         {{"store_page", store_page_url},
          {"developer_page", developer_page_url},
          {"privacy_policy", privacy_policy_url}}},
        {"ads", {{"simulate", ad_simulation}}},
    };
    return root.dump(2) + "\n";
}

bool Settings::write_atomically(const std::filesystem::path& path, std::string& error) const {
    namespace fs = std::filesystem;
    fs::path temporary = path;
    temporary += ".tmp";
    const std::string text = to_json();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Without the fsync a crash after the rename could leave an empty file in its place.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    std::error_code ec;
    if (!ok) {
        error = std::strerror(saved);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    page_storage_sync_soon();
    return true;
}

Settings Settings::load_or_create(const std::filesystem::path& data_dir, Log& log) {
    namespace fs = std::filesystem;
    const fs::path path = data_dir / file_name;
    const Settings defaults;
    std::error_code ec;
    std::string error;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        fs::create_directories(data_dir, ec);
        if (!defaults.write_atomically(path, error)) {
            log.error(path.string() + ": cannot write the default settings (" + error +
                      "); using them anyway");
        } else {
            log.info("Wrote the default settings to " + path.string());
        }
        return defaults;
    }
    if (auto text = read_text_file(path, error)) {
        if (auto s = parse(*text, error)) return *s;
    }
    // A broken file would otherwise fail every launch; it stays beside the new one so the
    // player loses nothing they wrote.
    fs::path aside = path;
    aside += ".broken-" + timestamp();
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path;
        aside += ".broken-" + timestamp() + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    std::string healed;
    if (ec) {
        healed = "could not move it aside (" + ec.message() + ")";
    } else if (std::string write_error; !defaults.write_atomically(path, write_error)) {
        healed = "moved it to " + aside.string() + " but could not write the defaults (" +
                 write_error + ")";
    } else {
        healed = "moved it to " + aside.string() + " and wrote the defaults";
    }
    // One too large to read is no player's writing, so it is not kept either.
    if (!ec) prune_moved_aside(path, ".broken-", max_text_file_bytes, log);
    log.error(path.string() + ": " + error + "; " + healed + "; using the default settings");
    return defaults;
}

}  // namespace engine
