/*
 * Gives GL objects move-only owners that delete them when they go out of scope. The delete
 * function is a template argument, so a handle stores just the id, and a buffer handle and a
 * texture handle are different types that cannot be swapped by mistake. Id 0 means empty: moving
 * from a handle leaves 0 behind, and 0 is not passed to the delete function. Deleting calls GL, so
 * the context must still be current when a handle that holds an object is reset or destroyed.
 */
#pragma once
#include <utility>

#include "platform/render/gl_api.hpp"

namespace engine {

// Owns one GL object name; the deleter runs once, with the context that made it current.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test a self-move would delete the object and leave the handle empty.
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    ~GlHandle() { reset(); }

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_ != 0) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

namespace gl_delete {
inline void buffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void vertex_array(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void texture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void program(GLuint id) {
    glDeleteProgram(id);
}
inline void shader(GLuint id) {
    glDeleteShader(id);
}
inline void framebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void renderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::buffer>;
using GlVertexArray = GlHandle<gl_delete::vertex_array>;
using GlTexture = GlHandle<gl_delete::texture>;
using GlProgram = GlHandle<gl_delete::program>;
using GlShader = GlHandle<gl_delete::shader>;
using GlFramebuffer = GlHandle<gl_delete::framebuffer>;
using GlRenderbuffer = GlHandle<gl_delete::renderbuffer>;

inline GlBuffer make_gl_buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
inline GlVertexArray make_gl_vertex_array() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
inline GlTexture make_gl_texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

}  // namespace engine
