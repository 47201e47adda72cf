#include "platform/base/link_opener.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>

#include "platform/base/log.hpp"

namespace engine {

bool LinkOpener::is_web_link(std::string_view url) {
    auto starts = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Control characters and spaces have no place in a link we hand to the desktop.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

bool LinkOpener::open(std::string_view url) {
    if (!is_web_link(url)) {
        log_->error("Refused to open a link that is not http or https: \"" + std::string(url) +
                    "\"");
        return false;
    }
    opened_.emplace_back(url);
    if (headless_) return true;
#ifdef __EMSCRIPTEN__
    // A new tab, which gets no handle on the game's page (SDL's own call would give it one).
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); },
           opened_.back().c_str());
    return true;
#endif
    if (SDL_OpenURL(opened_.back().c_str()) != 0) {
        log_->error("Could not open " + opened_.back() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
