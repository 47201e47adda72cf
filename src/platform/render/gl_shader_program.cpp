/*
 * Turns a pair of GLSL sources into a linked program, stopping at the first stage that fails.
 * build_gl_program() runs each source through compile(), links the two results and passes the
 * driver's log back in the error text; the error is left untouched on success.
 */
#include "platform/render/gl_shader_program.hpp"

#include <vector>

namespace engine {

namespace {

// The version line must come before any other GLSL, so it is put in front here and a body must not
// bring its own. The log is written only on failure, together with an empty handle.
GlShader compile(GLenum stage, const std::string& body, std::string& log) {
    GlShader shader(glCreateShader(stage));
    const std::string source = std::string(glsl_prefix) + body;
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing null and is 0 when there is no log. Keeping at
        // least one zeroed byte makes the buffer a valid empty string in that case.
        std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader.get(), static_cast<GLsizei>(buffer.size()), nullptr,
                           buffer.data());
        log = buffer.data();
        return GlShader();
    }
    return shader;
}

}  // namespace

GlProgram build_gl_program(const char* name, const std::string& vertex, const std::string& fragment,
                           std::string& error, bool retrievable) {
    std::string log;
    GlShader vs = compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return GlProgram();
    }
    GlShader fs = compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        error = std::string(name) + " fragment shader: " + log;
        return GlProgram();
    }
    GlProgram program(glCreateProgram());
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (retrievable)
        glProgramParameteri(program.get(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program.get(), static_cast<GLsizei>(buffer.size()), nullptr,
                            buffer.data());
        error = std::string(name) + " link: " + buffer.data();
        return GlProgram();
    }
    // A shader deleted while still attached is only marked for deletion; detaching lets the driver
    // release it once its handle goes.
    glDetachShader(program.get(), vs.get());
    glDetachShader(program.get(), fs.get());
    return program;
}

}  // namespace engine
