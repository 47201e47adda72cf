/*
 * Keeps a process-wide table of painters by id and runs one each time its picture is asked for,
 * without storing the result. All the static methods share one `Library`, which holds the painters
 * and a parallel list of ids in the order added.
 */
#include "platform/image/texture_library.hpp"

#include <deque>
#include <utility>

namespace engine {

namespace {

TextureImage checker() {
    return TextureImage::painted(64, 64, [](int x, int y) {
        // Squares are 8 texels wide, so 64 texels hold an even 8 of them and the pattern carries
        // on across a repeated edge. Texel (8, 0) gives 1, odd, hence the darker grey.
        const bool on = ((x / 8) + (y / 8)) % 2 == 0;
        const float v = on ? 0.8f : 0.45f;
        return glm::vec4(v, v, v, 1.0f);
    });
}

TextureImage white() {
    return TextureImage::painted(1, 1, [](int, int) { return glm::vec4(1.0f); });
}

struct Entry {
    std::string id;
    TexturePainter paint;
};

// A deque, so that an entry (and the id views into it) stays put as others are added.
struct Library {
    std::deque<Entry> entries{{"checker", checker}, {"white", white}};
    // These views point into the strings of `entries`, which must therefore be declared first.
    std::vector<std::string_view> ids{entries[0].id, entries[1].id};

    Entry* find(std::string_view id) {
        for (Entry& e : entries) {
            if (e.id == id) return &e;
        }
        return nullptr;
    }
};

Library& library() {
    // Built on the first call, so the engine's own two come before any that are added.
    static Library all;
    return all;
}

}  // namespace

void TextureLibrary::add(std::string id, TexturePainter paint) {
    Library& l = library();
    if (Entry* e = l.find(id)) {
        e->paint = std::move(paint);
        return;
    }
    l.entries.push_back({std::move(id), std::move(paint)});
    // The view is taken from the stored string, since `id` has been moved from.
    l.ids.push_back(l.entries.back().id);
}

std::optional<TextureImage> TextureLibrary::generate(std::string_view id) {
    const Entry* e = library().find(id);
    if (e == nullptr) return std::nullopt;
    return e->paint();
}

bool TextureLibrary::has(std::string_view id) {
    return library().find(id) != nullptr;
}

const std::vector<std::string_view>& TextureLibrary::ids() {
    return library().ids;
}

}  // namespace engine
