#pragma once
#include <string>

#include "platform/render/gl_handle.hpp"

namespace engine {

// Shader sources are written once for GLSL 3.30 core; the prefix is the only part a GLES 3
// port would change ("#version 300 es" and a precision line).
inline constexpr const char* glsl_prefix = "#version 330 core\n";

// Compiles and links a vertex and a fragment stage; on failure returns an empty program and
// says which stage failed and why in `error`. A `retrievable` program can be read back with
// glGetProgramBinary.
GlProgram build_gl_program(const char* name, const std::string& vertex, const std::string& fragment,
                           std::string& error, bool retrievable = false);

}  // namespace engine
