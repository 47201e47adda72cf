/*
 * Reads the player's settings file into Settings and writes it back. `load_or_create` is the way
 * in: it writes defaults where no file exists, otherwise hands the text to `parse`, and moves a
 * file that cannot be used aside. In `parse`, small readers each take one field and overwrite the
 * default only with a good value, while Notes gathers complaints and unknown fields. `to_json`
 * merges those unknown fields back in, and `write_atomically` puts the result in place in one
 * step.
 */
#include "platform/app/settings.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <system_error>
#include <vector>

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

// What the file held that could not be used; each bad field falls back alone.
struct Notes {
    // References to lists that belong to `parse` or its caller, so Notes must not outlive that
    // call.
    std::vector<std::string>& bad;
    std::vector<std::string>& unknown;
    json& kept;  // the unknown fields themselves, by section, to be written back
};

// A null parent gives null. A section that is missing or no object therefore needs no special
// case: each read from it finds nothing and the default stays.
const json* member(const json* parent, const char* key) {
    if (parent == nullptr) return nullptr;
    auto it = parent->find(key);
    return it == parent->end() ? nullptr : &*it;
}

// The fields of `object` (named `prefix`) that are none of `known`.
void note_unknown(const json& object, const std::string& prefix,
                  std::initializer_list<std::string_view> known, Notes& notes) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // Reported with its section, as in "window.colour", or bare at the top level.
            notes.unknown.push_back(prefix.empty() ? key : prefix + "." + key);
            if (prefix.empty()) {
                notes.kept[key] = value;
            } else {
                // Nested just as it stood in the file, so `to_json` can merge it back section by
                // section.
                notes.kept[prefix][key] = value;
            }
        }
    }
}

const json* section(const json& root, const char* key,
                    std::initializer_list<std::string_view> known, Notes& notes) {
    const json* s = member(&root, key);
    // A missing section is quite normal and leaves no note; one of the wrong type does.
    if (s == nullptr) return nullptr;
    if (!s->is_object()) {
        notes.bad.push_back(std::string(key) + ": must be an object; using the default " + key);
        return nullptr;
    }
    note_unknown(*s, key, known, notes);
    return s;
}

// True when the field held a good number (into `out`).
bool read_int(const json* parent, const char* sec, const char* key, int& out, Notes& notes,
              int low = min_window, int high = max_window, const char* fallback = nullptr) {
    // `out` must already hold the default, because the message quotes it and a refusal leaves it
    // untouched.
    const json* v = member(parent, key);
    if (v == nullptr) return false;
    // The type is tested before any value is fetched, so 80.0 or "80" is refused. Comparing as
    // long long before narrowing means 3000000000 is refused and not wrapped into a negative int.
    if (!v->is_number_integer() || v->get<long long>() < low || v->get<long long>() > high) {
        notes.bad.push_back(std::string(sec) + "." + key + ": must be a whole number from " +
                            std::to_string(low) + " to " + std::to_string(high) + "; using " +
                            (fallback ? fallback : "the default, " + std::to_string(out)));
        return false;
    }
    out = v->get<int>();
    return true;
}

// Where the window was left: both corners' numbers or neither.
void read_place(const json* window, Settings& s, Notes& notes) {
    int x = 0;
    int y = 0;
    constexpr const char* centred = "a centred window";
    // Negative places are allowed, as on a display to the left of the main one. Both fields are
    // read before either is judged, so two bad ones give two notes.
    const bool has_x = read_int(window, "window", "x", x, notes, -max_window, max_window, centred);
    const bool has_y = read_int(window, "window", "y", y, notes, -max_window, max_window, centred);
    // One coordinate alone would put the window somewhere it never was, so it is dropped.
    if (has_x && has_y) {
        s.window_x = x;
        s.window_y = y;
    }
}

// Each action's key by its name; a bad one, or one an earlier action has, keeps the default.
void read_keys(const json* section, KeyBindings& out, Notes& notes) {
    // Only keys that the file itself gave to earlier actions. Defaults are not in it, so gas may
    // be given the key that brake has by default.
    std::vector<int> given;
    for (int a = 0; a < KeyBindings::action_count; ++a) {
        const char* action = KeyBindings::action_name(a);
        const json* v = member(section, action);
        // An action left out keeps the key it has at this point, which an earlier swap may have
        // changed: with gas set to S and no entry for brake, brake ends up on W.
        if (v == nullptr) continue;
        const std::string name = std::string("keys.") + action;
        const std::string fallback =
            "; using the default, " + KeyBindings::key_name(KeyBindings().key(a));
        if (!v->is_string()) {
            notes.bad.push_back(name + ": must be a key's name in quotes" + fallback);
            continue;
        }
        const std::string key = v->get<std::string>();
        const int code = KeyBindings::key_named(key);
        // 0 is how `key_named` reports a name that SDL does not know.
        if (code == 0) {
            notes.bad.push_back(name + ": \"" + printable(key, 40) + "\" is no key" + fallback);
            continue;
        }
        if (KeyBindings::kept(code)) {
            notes.bad.push_back(name + ": " + key + " is kept for the game and the arrows" +
                                fallback);
            continue;
        }
        // Checked before `assign`, which would otherwise quietly swap the key away from the action
        // that was given it first.
        if (std::find(given.begin(), given.end(), code) != given.end()) {
            notes.bad.push_back(name + ": " + key + " drives another action already" + fallback);
            continue;
        }
        given.push_back(code);
        // In action order, so what an earlier action gave away is taken back in turn.
        out.assign(a, code);
    }
}

void read_bool(const json* parent, const char* sec, const char* key, bool& out, Notes& notes) {
    const json* v = member(parent, key);
    if (v == nullptr) return;
    // Strictly a JSON boolean: 1 and "true" are refused, and the default stays.
    if (!v->is_boolean()) {
        notes.bad.push_back(std::string(sec) + "." + key + ": must be true or false; using the " +
                            "default, " + (out ? "true" : "false"));
        return;
    }
    out = v->get<bool>();
}

// "auto" (0) or a number from the smallest scale to 1.
void read_scale(const json* parent, const char* sec, const char* key, float& out, Notes& notes) {
    const json* v = member(parent, key);
    if (v == nullptr) return;
    if (v->is_string() && v->get<std::string>() == "auto") {
        // Zero is how the automatic scale is held in memory; `to_json` turns it back into "auto".
        out = 0.0f;
        return;
    }
    if (!v->is_number() || v->get<double>() < Settings::min_render_scale ||
        v->get<double>() > 1.0) {
        // `std::to_string` writes six decimals, so the text is cut to four characters: 0.5 would
        // read 0.500000 and then 0.50.
        notes.bad.push_back(std::string(sec) + "." + key + ": must be \"auto\" or a number from " +
                            std::to_string(Settings::min_render_scale).substr(0, 4) +
                            " to 1; using the default, auto");
        return;
    }
    out = v->get<float>();
}

void read_link(const json* parent, const char* sec, const char* key, std::string& out,
               Notes& notes) {
    const json* v = member(parent, key);
    if (v == nullptr) return;
    const std::string name = std::string(sec) + "." + key;
    const char* fallback = "; using the default address";
    if (!v->is_string()) {
        notes.bad.push_back(name + ": must be a web address in quotes" + fallback);
        return;
    }
    const std::string s = v->get<std::string>();
    if (!s.empty() && s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) {
        notes.bad.push_back(name + ": must start with http:// or https://, or be empty for none" +
                            fallback);
        return;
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

// Fails only when the text is not JSON or not an object at the top. A bad field never fails it:
// that goes into `reading` and the rest of the file still counts.
std::optional<Settings> Settings::parse(std::string_view text, std::string& error,
                                        Reading* reading) {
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
    // Takes the notes when the caller wants none, so the readers need no null checks.
    Reading ignored;
    Reading& r = reading != nullptr ? *reading : ignored;
    json kept = json::object();
    Notes notes{r.bad_fields, r.unknown_fields, kept};
    // These names must match the sections read below. A section read there but missing here would
    // be used and still be reported as unknown.
    note_unknown(root, "", {"window", "graphics", "sound", "keys", "links", "ads"}, notes);
    // Starts with every default in place; the readers below change only what the file gives
    // properly.
    Settings s;
    const json* window =
        section(root, "window", {"width", "height", "fullscreen", "x", "y"}, notes);
    read_int(window, "window", "width", s.window_width, notes);
    read_int(window, "window", "height", s.window_height, notes);
    read_bool(window, "window", "fullscreen", s.fullscreen, notes);
    read_place(window, s, notes);
    read_scale(section(root, "graphics", {"render_scale"}, notes), "graphics", "render_scale",
               s.render_scale, notes);
    const json* sound = section(root, "sound", {"music", "effects"}, notes);
    read_int(sound, "sound", "music", s.music_volume, notes, 0, 100);
    read_int(sound, "sound", "effects", s.effects_volume, notes, 0, 100);
    read_keys(section(root, "keys", {"gas", "brake", "left", "right", "reverse"}, notes), s.keys,
              notes);
    const json* links =
        section(root, "links", {"store_page", "developer_page", "privacy_policy"}, notes);
    read_link(links, "links", "store_page", s.store_page_url, notes);
    read_link(links, "links", "developer_page", s.developer_page_url, notes);
    read_link(links, "links", "privacy_policy", s.privacy_policy_url, notes);
    const json* ads = section(root, "ads", {"simulate"}, notes);
    read_bool(ads, "ads", "simulate", s.ad_simulation, notes);
    // Stored as text, so whoever holds a Settings need not know the JSON library.
    if (!kept.empty()) s.unknown_fields_json = kept.dump();
    return s;
}

// The field names here must be the ones `parse` reads, or a saved setting would come back as its
// default and an unknown field.
std::string Settings::to_json() const {
    json window = {{"width", window_width}, {"height", window_height}, {"fullscreen", fullscreen}};
    // Written as a pair or not at all, the same rule `read_place` applies.
    if (window_x && window_y) {
        window["x"] = *window_x;
        window["y"] = *window_y;
    }
    json key_names = json::object();
    for (int a = 0; a < KeyBindings::action_count; ++a)
        key_names[KeyBindings::action_name(a)] = KeyBindings::key_name(keys.key(a));
    json root = {
        {"window", window},
        {"graphics", {{"render_scale", render_scale > 0.0f ? json(render_scale) : json("auto")}}},
        {"sound", {{"music", music_volume}, {"effects", effects_volume}}},
        {"keys", key_names},
        {"links",
         {{"store_page", store_page_url},
          {"developer_page", developer_page_url},
          {"privacy_policy", privacy_policy_url}}},
        {"ads", {{"simulate", ad_simulation}}},
    };
    if (!unknown_fields_json.empty()) {
        // Exceptions are switched off here, so text that does not parse will not throw out of a
        // save.
        const json kept = json::parse(unknown_fields_json, nullptr, false);
        for (const auto& [key, value] : kept.items()) {
            // Indexing creates a null entry for a name that is not there yet, which the next test
            // recognises as free to fill.
            json& into = root[key];
            if (into.is_null()) {
                into = value;
            } else if (into.is_object() && value.is_object()) {
                for (const auto& [field, v] : value.items()) {
                    // A current setting wins over a kept field of the same name. Kept fields
                    // {"window": {"colour": 1}, "extra": 2} add `colour` to the window section and
                    // `extra` beside it.
                    if (!into.contains(field)) into[field] = v;
                }
            }
        }
    }
    return root.dump(2) + "\n";
}

// Writes a temporary file beside the target and renames it over the old one, so a reader finds
// either the old settings or the new, whole. The same directory keeps the rename within one file
// system. On failure the old file is untouched and `error` says why.
bool Settings::write_atomically(const std::filesystem::path& path, std::string& error) const {
    namespace fs = std::filesystem;
    fs::path temporary = path;
    temporary += ".tmp";
    const std::string text = to_json();
    // Truncating clears what an interrupted earlier save may have left under this name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        // One call may take only part of the text, so the loop carries on from `written`.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal cut the call short before anything was written; that is no failure and is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Without the fsync a crash after the rename could leave an empty file in its place.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    // Kept at once, as `close` may change errno before the message is made.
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
        // Taken before the removal below, which reuses `ec`.
        error = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    page_storage_sync_soon();
    return true;
}

// Comes back with usable settings on each path and reports trouble only through the log. A missing
// file, a file with some bad fields and a file that cannot be used at all are handled apart.
Settings Settings::load_or_create(const std::filesystem::path& data_dir, Log& log) {
    namespace fs = std::filesystem;
    const fs::path path = data_dir / file_name;
    const Settings defaults;
    std::error_code ec;
    std::string error;
    // The status of the link itself is asked for, so a link pointing nowhere counts as existing
    // and is not mistaken for a first launch.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        fs::create_directories(data_dir, ec);
        // A folder that cannot be written to does not stop the game; it runs on the defaults.
        if (!defaults.write_atomically(path, error)) {
            log.error(path.string() + ": cannot write the default settings (" + error +
                      "); using them anyway");
        } else {
            log.info("Wrote the default settings to " + path.string());
        }
        return defaults;
    }
    // A file that cannot be read and one that cannot be parsed both fall through to the move
    // below, each leaving its reason in `error`.
    if (auto text = read_text_file(path, error)) {
        // The file stays as the player wrote it, to be mended there.
        Reading reading;
        if (auto s = parse(*text, error, &reading)) {
            // Bad values are logged as errors since a default replaced them; unknown fields are
            // only information.
            for (const std::string& bad : reading.bad_fields) log.error(path.string() + ": " + bad);
            if (const auto& unknown = reading.unknown_fields; !unknown.empty()) {
                // A file of thousands of fields is still one readable line.
                constexpr std::size_t named = 10;
                std::string names;
                for (std::size_t i = 0; i < unknown.size() && i < named; ++i) {
                    names += (names.empty() ? "" : ", ") + printable(unknown[i], 80);
                }
                // With 13 unknown fields, ten are named and the line ends in "and 3 more".
                if (unknown.size() > named) {
                    names += " and " + std::to_string(unknown.size() - named) + " more";
                }
                log.info(path.string() + ": " + names +
                         (unknown.size() == 1 ? ": not a setting of this game; left as it is"
                                              : ": not settings of this game; left as they are"));
            }
            return *s;
        }
    }
    // A broken file would otherwise fail every launch; it stays beside the new one so the
    // player loses nothing they wrote.
    fs::path aside = path;
    aside += ".broken-" + timestamp();
    // Two moves can fall on the same timestamp. The suffix then counts up from -2 until a name is
    // free, as a rename would replace the earlier file.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path;
        aside += ".broken-" + timestamp() + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    std::string healed;
    // When the move failed, the defaults are not written, because they would overwrite the
    // player's file still standing there.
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
    // `error` still holds the first cause, as a failed write of the defaults reports into its own
    // string.
    log.error(path.string() + ": " + error + "; " + healed + "; using the default settings");
    return defaults;
}

}  // namespace engine
