/*
 * Passes requests from C++ to the browser page through Emscripten; in other builds the functions
 * do nothing or return false.
 */
#include "platform/base/web_page.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine {

bool in_web_page() {
#ifdef __EMSCRIPTEN__
    // `typeof` is needed because naming an undeclared `document` directly would throw under node.
    return EM_ASM_INT({ return typeof document != 'undefined' ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

void web_page_vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    if (in_web_page()) emscripten_vibrate(milliseconds);
#else
    (void)milliseconds;
#endif
}

void web_page_want_motion(bool wanted) {
#ifdef __EMSCRIPTEN__
    if (!in_web_page()) return;
    EM_ASM({ Module.conedriveWantMotion = $0 != 0; }, wanted ? 1 : 0);
#else
    (void)wanted;
#endif
}

}  // namespace engine
