/*
 * Compiles and links a shader program without waiting for the driver. The constructor submits both
 * stages and the link in one go and asks for no status; done() then polls where the driver can
 * report completion, and finish() reads the link status, which blocks until the result is known.
 * The program moves out to the caller, so a build yields it at most once.
 */
#include "platform/render/gl_program_build.hpp"

#include <vector>

namespace engine {

namespace {

bool has_parallel_compile() {
    return gl_has_extension("GL_KHR_parallel_shader_compile");
}

// The prefix goes first because #version must lead the source, so `body` must not carry one of its
// own. GL copies the text, so the local string need not outlive the call.
GlShader submit(GLenum stage, const std::string& body) {
    GlShader shader(glCreateShader(stage));
    const std::string source = std::string(glsl_prefix) + body;
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    return shader;
}

// The stage's log when it did not compile; empty when it did.
std::string compile_error(const GlShader& shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return {};
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    // A reported length of 0 or 1 means no log text; the buffer still holds one zeroed char, so
    // buffer[0] can be read and the fallback text is chosen.
    std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader.get(), static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
    return buffer[0] != '\0' ? buffer.data() : "did not compile";
}

}  // namespace

bool GlProgramBuild::allow_parallel_compile() {
    if (!has_parallel_compile()) return false;
#ifndef __EMSCRIPTEN__
    // WebGL picks its own thread count and has no call for it.
    glMaxShaderCompilerThreadsKHR(0xffffffffu);
#endif
    return true;
}

bool GlProgramBuild::compiles_on_caller(std::string_view renderer) {
    for (std::string_view mesa_cpu : {"llvmpipe", "softpipe"}) {
        if (renderer.find(mesa_cpu) != std::string_view::npos) return true;
    }
    return false;
}

GlProgramBuild::GlProgramBuild(const char* name, const std::string& vertex,
                               const std::string& fragment, bool retrievable)
    : name_(name),
      vertex_(submit(GL_VERTEX_SHADER, vertex)),
      fragment_(submit(GL_FRAGMENT_SHADER, fragment)),
      program_(glCreateProgram()),
      parallel_(has_parallel_compile()) {
    if (retrievable) {
        glProgramParameteri(program_.get(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    // Linked before either stage is asked about, so that the driver need not stop between.
    glAttachShader(program_.get(), vertex_.get());
    glAttachShader(program_.get(), fragment_.get());
    glLinkProgram(program_.get());
}

bool GlProgramBuild::done() const {
    // Without the extension there is no completion status to poll, so true is returned even though
    // finish() may still wait.
    if (!parallel_ || !program_) return true;
    GLint complete = GL_TRUE;
    glGetProgramiv(program_.get(), GL_COMPLETION_STATUS_KHR, &complete);
    return complete == GL_TRUE;
}

GlProgram GlProgramBuild::finish(std::string& error) {
    // A default-constructed build ends here, and so does a second finish(), since the first
    // empties program_ whether it succeeds or fails.
    if (!program_) {
        error = name_ + ": no program was asked for";
        return GlProgram();
    }
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A stage that did not compile is the reason the link failed.
        if (std::string log = compile_error(vertex_); !log.empty()) {
            error = name_ + " vertex shader: " + log;
        } else if (log = compile_error(fragment_); !log.empty()) {
            error = name_ + " fragment shader: " + log;
        } else {
            GLint length = 0;
            glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &length);
            std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1));
            glGetProgramInfoLog(program_.get(), static_cast<GLsizei>(buffer.size()), nullptr,
                                buffer.data());
            error = name_ + " link: " + buffer.data();
        }
        program_.reset();
        return GlProgram();
    }
    // GL keeps a deleted shader alive while it is attached to a program, so both are detached
    // before their handles are reset.
    glDetachShader(program_.get(), vertex_.get());
    glDetachShader(program_.get(), fragment_.get());
    vertex_.reset();
    fragment_.reset();
    return std::move(program_);
}

}  // namespace engine
