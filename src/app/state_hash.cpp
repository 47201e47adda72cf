/*
 * Reduces the game's state to one number by feeding it, as text, through a running hash. The order
 * of the feeds is part of the result, so reordering the keys or the fields changes every hash.
 */
#include "app/state_hash.hpp"

#include <cstdio>
#include <string_view>

#include "driving/levelm.hpp"
#include "driving/tags.hpp"
#include "flow/pref_keys.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"

namespace {

// FNV-1a: small, and the same on every machine.
class Fnv {
public:
    void add(std::string_view text) {
        for (const char c : text) {
            // Whether char is signed depends on the platform; without the cast a byte above 127
            // could be sign-extended and change the hash.
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
        // Ends each item with a byte that UTF-8 text cannot contain, so "ab" then "c" differs from
        // "a" then "bc".
        hash_ ^= 0xff;
        hash_ *= 0x100000001b3ULL;
    }
    void add(long long value) { add(std::to_string(value)); }
    void add(float value) {
        char text[32];
        // Nine significant digits tell any two different finite floats apart.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        add(std::string_view(text));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t state_hash(engine::Application& app) {
    Fnv h;
    for (const std::string_view key : keys::all) {
        h.add(key);
        // An int would convert equally well to long long or float, so the cast picks the overload.
        h.add(static_cast<long long>(app.prefs().get(key)));
    }
    h.add(static_cast<long long>(app.scene_index()));
    if (const Levelm* levels = Levelm::newinstance.get()) {
        h.add(static_cast<long long>(levels->level_index()));
        h.add(static_cast<long long>(levels->active_and_enabled()));
    }
    engine::Scene* scene = app.scene();
    if (const engine::SceneObject* car = scene ? scene->find_by_tag(tags::player, true) : nullptr) {
        const glm::vec3 p = car->transform().position();
        const glm::quat r = car->transform().rotation();
        for (const float v : {p.x, p.y, p.z, r.w, r.x, r.y, r.z}) h.add(v);
    }
    return h.value();
}

std::string state_line(engine::Application& app) {
    char text[32];
    // Padding to 16 digits keeps the length fixed: 6 + 16 characters and the terminator take 23 of
    // the 32 bytes.
    std::snprintf(text, sizeof text, "state %016llx",
                  static_cast<unsigned long long>(state_hash(app)));
    return text;
}
