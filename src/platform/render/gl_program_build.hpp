#pragma once
#include <string>
#include <string_view>

#include "platform/render/gl_handle.hpp"

namespace engine {

// A vertex and a fragment stage handed to the driver to compile and link, not yet asked how
// that went: a driver with GL_KHR_parallel_shader_compile builds it on threads of its own
// meanwhile, any other as it is asked. Needs a current context.
class GlProgramBuild {
public:
    // Lets the current context's driver build on as many threads as it likes; false where
    // it builds only as it is asked.
    static bool allow_parallel_compile();
    // Whether a driver of this GL_RENDERER name compiles on the calling thread even where it
    // offers GL_KHR_parallel_shader_compile (Mesa's CPU rasterisers do).
    static bool compiles_on_caller(std::string_view renderer);

    GlProgramBuild() = default;
    // A `retrievable` program can be read back with glGetProgramBinary.
    GlProgramBuild(const char* name, const std::string& vertex, const std::string& fragment,
                   bool retrievable = false);

    // Whether finish() would return without waiting for the driver.
    bool done() const;
    // The linked program, once the driver is through with it; on failure an empty program,
    // and `error` says which stage failed and why.
    GlProgram finish(std::string& error);

private:
    std::string name_;
    GlShader vertex_;
    GlShader fragment_;
    GlProgram program_;
    bool parallel_ = false;  // the driver may still be at it
};

}  // namespace engine
