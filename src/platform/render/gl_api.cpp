/*
 * Tells whether the current context offers an extension, comparing whole names in the context's
 * indexed list under Emscripten and asking libepoxy everywhere else.
 */
#include "platform/render/gl_api.hpp"

#include <cstring>

namespace engine {

bool gl_has_extension(const char* extension) {
#ifdef __EMSCRIPTEN__
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (name != nullptr && std::strcmp(name, extension) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(extension);
#endif
}

}  // namespace engine
