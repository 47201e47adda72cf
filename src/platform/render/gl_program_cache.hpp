#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_program_build.hpp"

namespace engine {

class Log;

// Linked shader programs kept between runs, one file each in a folder, where the driver
// can hand them out (GL_NUM_PROGRAM_BINARY_FORMATS). A start that finds them compiles no
// GLSL: the driver's compiler then never loads its built-in functions (several megabytes,
// held to the end) and a software renderer skips most of its start-up work. A file that is
// damaged, or was written for other sources or another driver, gives one line in the log;
// the program is built from source and the file written again.
class GlProgramCache {
public:
    // An empty folder keeps nothing: every program is built from source.
    explicit GlProgramCache(std::filesystem::path folder = {}, Log* log = nullptr)
        : folder_(std::move(folder)), log_(log) {}

    // A program asked for and not yet taken: read from the folder, or being built.
    class Pending {
    public:
        bool done() const { return static_cast<bool>(loaded_) || build_.done(); }

    private:
        friend class GlProgramCache;
        const char* name_ = "";
        std::uint64_t key_ = 0;
        GlProgram loaded_;
        GlProgramBuild build_;
    };

    // From the folder when it holds this program, otherwise handed to the driver to build
    // (see GlProgramBuild); finish() takes it. Needs a current context.
    Pending begin(const char* name, const std::string& vertex, const std::string& fragment);
    // The program, waiting for the driver if it is still building it; on failure an empty
    // program and `error` says why.
    GlProgram finish(Pending& pending, std::string& error);
    GlProgram build(const char* name, const std::string& vertex, const std::string& fragment,
                    std::string& error) {
        Pending p = begin(name, vertex, fragment);
        return finish(p, error);
    }

    std::filesystem::path file_of(const char* name) const;
    // Programs read from the folder, and built from source, so far.
    int loaded() const { return loaded_; }
    int compiled() const { return compiled_; }

private:
    // Whether the driver offers binaries at all; asked once, with the context current.
    bool usable();
    GlProgram load(const char* name, std::uint64_t key);
    void store(const char* name, std::uint64_t key, GLuint program);
    void complain(const std::string& line);

    std::filesystem::path folder_;
    Log* log_;
    enum class State { unasked, usable, off } state_ = State::unasked;
    std::uint64_t driver_ = 0;  // what this driver is, from its strings
    int loaded_ = 0;
    int compiled_ = 0;
};

}  // namespace engine
