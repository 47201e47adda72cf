/*
 * Keeps linked shader programs on disk, so a later run can hand the driver its own binary instead
 * of compiling. begin() loads the program if its file matches the key, or else starts a compile
 * through GlProgramBuild; finish() returns the loaded program, or waits for the compile and stores
 * the result for next time. The key hashes the driver's strings and both sources. A file that is
 * absent, damaged, out of date or refused by the driver leads to an ordinary compile.
 */
#include "platform/render/gl_program_cache.hpp"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/base/log.hpp"

namespace engine {

namespace {

constexpr char magic[8] = {'C', 'D', 'P', 'R', 'O', 'G', '1', '\n'};

// Written and read as raw memory: 8 + 8 + 8 + 4 + 4 = 32 bytes without padding, in the machine's
// own byte order. A changed layout needs a new `magic`, or old files would be read with the wrong
// fields.
struct Header {
    char magic[8];
    std::uint64_t key;       // the sources and the driver it was linked for
    std::uint64_t checksum;  // of the driver's bytes after the header
    std::uint32_t format;
    std::uint32_t length;
};

// Passing an earlier result as `h` continues that hash, so chained calls hash their pieces as if
// joined end to end.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string_view gl_string(GLenum what) {
    const GLubyte* s = glGetString(what);
    return s != nullptr ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::filesystem::path GlProgramCache::file_of(const char* name) const {
    return folder_ / (std::string(name) + ".glprogram");
}

bool GlProgramCache::usable() {
    // Settled once, on the first call, which therefore needs a current context. driver_ is filled
    // in here too, so begin() has to call this before it computes a key.
    if (state_ == State::unasked) {
        GLint formats = 0;
        if (!folder_.empty()) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        state_ = formats > 0 ? State::usable : State::off;
        std::uint64_t h = fnv1a(glsl_prefix);
        for (GLenum s : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
            h = fnv1a("\n", fnv1a(gl_string(s), h));
        }
        driver_ = h;
    }
    return state_ == State::usable;
}

GlProgramCache::Pending GlProgramCache::begin(const char* name, const std::string& vertex,
                                              const std::string& fragment) {
    Pending p;
    p.name_ = name;
    const bool keep = usable();
    if (keep) {
        // The zero byte marks where the vertex source ends, so "ab" with "c" and "a" with "bc"
        // feed different bytes to the hash. Its length is given because a bare "\0" would make an
        // empty view.
        p.key_ = fnv1a(fragment, fnv1a(std::string_view("\0", 1), fnv1a(vertex, driver_)));
        p.loaded_ = load(name, p.key_);
        if (p.loaded_) return p;
    }
    p.build_ = GlProgramBuild(name, vertex, fragment, keep);
    return p;
}

GlProgram GlProgramCache::finish(Pending& pending, std::string& error) {
    if (pending.loaded_) {
        ++loaded_;
        return std::move(pending.loaded_);
    }
    GlProgram p = pending.build_.finish(error);
    if (!p) return p;
    ++compiled_;
    if (usable()) store(pending.name_, pending.key_, p.get());
    return p;
}

GlProgram GlProgramCache::load(const char* name, std::uint64_t key) {
    const std::filesystem::path path = file_of(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) return GlProgram();
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string damaged = "Shader cache: " + path.string() + " is damaged; built again";
    Header h{};
    if (bytes.size() < sizeof h) {
        complain(damaged);
        return GlProgram();
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    const std::string_view payload = std::string_view(bytes).substr(sizeof h);
    if (std::memcmp(h.magic, magic, sizeof magic) != 0 || h.length != payload.size() ||
        fnv1a(payload) != h.checksum) {
        complain(damaged);
        return GlProgram();
    }
    // Each name has a single file, so changed sources or another driver end up here, and store()
    // later replaces the old file.
    if (h.key != key) {
        complain("Shader cache: " + path.string() +
                 " was made for other shaders or another driver; built again");
        return GlProgram();
    }
    GlProgram p(glCreateProgram());
    glProgramBinary(p.get(), h.format, payload.data(), static_cast<GLsizei>(h.length));
    GLint ok = GL_FALSE;
    glGetProgramiv(p.get(), GL_LINK_STATUS, &ok);
    // A format the driver no longer knows is a GL error, which must not reach later checks.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (ok != GL_TRUE) {
        complain("Shader cache: the driver refused " + path.string() + "; built again");
        return GlProgram();
    }
    return p;
}

void GlProgramCache::store(const char* name, std::uint64_t key, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::string payload(static_cast<std::size_t>(length), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, payload.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced; the checksum and length must cover only
    // those written.
    payload.resize(static_cast<std::size_t>(written));
    Header h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.key = key;
    h.checksum = fnv1a(payload);
    h.format = format;
    h.length = static_cast<std::uint32_t>(payload.size());

    const std::filesystem::path path = file_of(name);
    std::filesystem::path part = path;
    part += ".part";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    {
        // The stream closes at the end of this block, which flushes it before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    // Written aside and renamed, so a run stopped half way leaves no half file behind.
    if (!ec) std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        complain("Shader cache: cannot write " + path.string());
    }
}

void GlProgramCache::complain(const std::string& line) {
    if (log_ != nullptr) log_->error(line);
}

}  // namespace engine
