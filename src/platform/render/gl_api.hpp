#pragma once
// The GL entry points: libepoxy on the desktop, WebGL 2 through emscripten's GLES 3 headers
// in the browser. The engine only calls what GL 3.3 core and GLES 3.0 both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The extensions build on the types gl3.h declares.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first lines of every shader: the one part the two dialects disagree on.
#ifdef __EMSCRIPTEN__
inline constexpr const char* glsl_prefix =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* glsl_prefix = "#version 330 core\n";
#endif

// Whether the context names `extension` among its extensions.
bool gl_has_extension(const char* extension);

}  // namespace engine
