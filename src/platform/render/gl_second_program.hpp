#pragma once
#include <string>
#include <string_view>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_program_cache.hpp"

namespace engine {

// A program that draws some of what a pass's first program draws, to the same pixels for less
// work: handed to the driver when first asked for and taken once it is built, so nothing waits
// for it; until then, or if it fails, the first program draws everything.
class GlSecondProgram {
public:
    // Asks for the program on the first call and takes it on the first call that finds it
    // built; returns why it failed, once, and nothing after.
    std::string build(GlProgramCache& programs, const char* name, std::string_view vertex,
                      std::string_view fragment);
    const GlProgram& program() const { return program_; }
    explicit operator bool() const { return static_cast<bool>(program_); }

private:
    GlProgramCache::Pending pending_;
    GlProgram program_;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace engine
