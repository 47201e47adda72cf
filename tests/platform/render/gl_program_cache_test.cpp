/*
 * Checks that a shader program cache reuses what an earlier run stored and quietly falls back to
 * compiling when it cannot. Each simulated game start runs in a child process with its own hidden
 * window, builds one program, draws with it and writes its counts to a text file that the parent
 * reads back. Between starts the tests damage, remove or replace the stored file. The order
 * matters: a first start must fill the folder before there is anything to tamper with, and a last
 * one shows that the cache repaired itself.
 */
#include "platform/render/gl_program_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../../app/hidden_window.hpp"
#include "../../app/window_test_display.hpp"
#include "platform/app/window.hpp"
#include "platform/base/log.hpp"

namespace {

namespace fs = std::filesystem;

// Makes one triangle from the vertex number alone, with corners (-1, -1), (3, -1) and (-1, 3). It
// covers the whole target and needs no vertex buffer.
const std::string vertex = R"(
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const std::string fragment = R"(
uniform vec4 u_color;
out vec4 frag_color;
void main() { frag_color = u_color; }
)";
// Built under the same program name as the shader above but from different source. It has no
// u_color and draws plain red, so using it by mistake also fails the colour check.
const std::string other_fragment = R"(
out vec4 frag_color;
void main() { frag_color = vec4(1.0, 0.0, 0.0, 1.0); }
)";

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// What one start with the cache did, measured in a child process with a hidden window.
struct Start {
    // The -1 values match no expected count, so a start whose child failed cannot pass for one
    // that loaded or compiled nothing.
    int loaded = -1;
    int compiled = -1;
    int cache_lines = -1;  // log lines about the cache
    bool draws = false;    // the program draws its uniform colour
};

// Fills a 4 x 4 target with `program` and reads back whether it came out as asked.
bool draws_its_colour(GLuint program) {
    // Draws into its own renderbuffer, so the result does not depend on the hidden window's
    // pixels.
    GLuint fbo = 0, rb = 0, vao = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
    glViewport(0, 0, 4, 4);
    // Cleared to zero, alpha included, so a program that draws nothing fails the check.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A core profile context refuses to draw without a bound vertex array, even when the shader
    // reads no attributes.
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(program);
    // Sets the uniform on the program in use, so it must follow glUseProgram. If the name is not
    // found the location is -1, GL ignores the call, and the colour check fails.
    glUniform4f(glGetUniformLocation(program, "u_color"), 0.25f, 0.5f, 0.75f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    unsigned char px[4] = {0, 0, 0, 0};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glDeleteVertexArrays(1, &vao);
    glDeleteRenderbuffers(1, &rb);
    glDeleteFramebuffers(1, &fbo);
    // Allows 2 steps of rounding either way: 0.25 * 255 = 63.75 is expected as 64, 0.5 as 128 and
    // 0.75 as 191.
    auto near = [](unsigned char v, int want) { return v >= want - 2 && v <= want + 2; };
    return near(px[0], 64) && near(px[1], 128) && near(px[2], 191) && px[3] == 255;
}

// Plays one game start against `folder`. Only an exit code comes back from the child, so the
// counts travel through `result_file`.
Start start(const fs::path& folder, const std::string& frag, const fs::path& result_file) {
    const int rc = run_in_child([&] {
        // Declared first so that it is destroyed last: the program and the cache below go while
        // the GL context still exists.
        auto window = open_hidden_window(64, 64);
        if (!window) return 2;
        std::string error;
        engine::Log log;
        log.set_echo(false);
        engine::GlProgramCache cache(folder, &log);
        engine::GlProgram program = cache.build("test", vertex, frag, error);
        int lines = 0;
        // rfind with position 0 matches only at the start of the text, so this counts lines that
        // begin with the prefix.
        for (const auto& l : log.lines()) lines += l.text.rfind("Shader cache:", 0) == 0 ? 1 : 0;
        const bool draws = program && draws_its_colour(program.get());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the child returns. The order of the four values must match the reads below; `draws` goes
        // out as 0 or 1.
        std::ofstream(result_file)
            << cache.loaded() << ' ' << cache.compiled() << ' ' << lines << ' ' << draws << '\n';
        return 0;
    });
    Start s;
    if (rc != 0) return s;
    std::ifstream in(result_file);
    in >> s.loaded >> s.compiled >> s.cache_lines >> s.draws;
    return s;
}

// Asks in a child, as start() does. A window that fails to open also counts as no.
bool driver_keeps_binaries() {
    return run_in_child([] {
               auto window = open_hidden_window(16, 16);
               if (!window) return 2;
               GLint formats = 0;
               glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
               return formats > 0 ? 0 : 1;
           }) == 0;
}

// What the folder holds when the game starts, made from what an earlier start wrote.
struct CacheCase {
    const char* name;
    // Runs in the parent between two starts, when no child has the cache open.
    std::function<void(const fs::path& file)> before;  // the file an earlier start wrote
    int loaded;
    int lines;
};

void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}

class GlProgramCacheTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body but still runs TearDown, which is why that checks
    // for an empty `dir_`.
    void SetUp() override {
        std::string why;
        if (!WindowTestDisplay::ensure(why)) FAIL() << "No display for the GL context: " << why;
        dir_ = unique_temp_dir("conedrive_programs");
        ASSERT_FALSE(dir_.empty());
        // Mesa offers no binaries with its shader cache switched off; the cache then has
        // nothing to do, which a test of it must not mistake for a pass.
        ASSERT_TRUE(driver_keeps_binaries())
            << "the GL driver offers no program binaries (MESA_SHADER_CACHE_DISABLE set?)";
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Not created here: the first start has to make it, and one test puts a plain file in its
    // place.
    fs::path folder() const { return fs::path(dir_) / "shaders"; }
    // Kept beside the cache folder, not in it, so results can still be written when that folder is
    // unusable.
    fs::path result() const { return fs::path(dir_) / "result.txt"; }
    std::string dir_;
};

// Takes the parameter through a separate interface, leaving the base fixture free for tests
// without one.
class GlProgramCacheStart : public GlProgramCacheTest,
                            public ::testing::WithParamInterface<CacheCase> {};

TEST_P(GlProgramCacheStart, ReadsWhatAnEarlierStartWroteAndRebuildsWhatItCannotUse) {
    const CacheCase& c = GetParam();
    const Start first = start(folder(), fragment, result());
    ASSERT_EQ(first.compiled, 1) << "the first start builds from source";
    ASSERT_EQ(first.cache_lines, 0);
    ASSERT_TRUE(first.draws);
    // A second cache object on the same folder gives the path, so the test need not know how files
    // are named.
    const fs::path file = engine::GlProgramCache(folder()).file_of("test");
    ASSERT_TRUE(fs::exists(file));

    c.before(file);
    const Start s = start(folder(), fragment, result());
    EXPECT_EQ(s.loaded, c.loaded);
    // One program is built per start, so it was either loaded or compiled.
    EXPECT_EQ(s.compiled, 1 - c.loaded);
    EXPECT_EQ(s.cache_lines, c.lines);
    EXPECT_TRUE(s.draws);

    // Whatever it found, it leaves a file the next start reads without a word.
    const Start next = start(folder(), fragment, result());
    // For the damaged cases this shows that the start before replaced the bad file, not just
    // ignored it.
    EXPECT_EQ(next.loaded, 1);
    EXPECT_EQ(next.cache_lines, 0);
    EXPECT_TRUE(next.draws);
}

// A missing file is normal and logs nothing, while a file that is there but unusable costs exactly
// one line. Every case must still end with a program that draws.
INSTANTIATE_TEST_SUITE_P(
    WhatTheFolderHolds, GlProgramCacheStart,
    ::testing::Values(CacheCase{"KeptFromTheLastStart", [](const fs::path&) {}, 1, 0},
                      CacheCase{"Gone", [](const fs::path& f) { fs::remove(f); }, 0, 0},
                      CacheCase{"Empty", [](const fs::path& f) { write_all(f, ""); }, 0, 1},
                      CacheCase{"CutShort",
                                [](const fs::path& f) {
                                    // Read in full before writing, because write_all truncates the
                                    // file.
                                    const std::string b = read_all(f);
                                    write_all(f, b.substr(0, b.size() / 2));
                                },
                                0, 1},
                      CacheCase{"NotACacheFile",
                                [](const fs::path& f) { write_all(f, std::string(4096, 'x')); }, 0,
                                1},
                      CacheCase{"OneByteChanged",
                                [](const fs::path& f) {
                                    std::string b = read_all(f);
                                    // XOR with a nonzero value always changes the byte, and the
                                    // length stays the same, so a check of size alone would not
                                    // notice.
                                    b[b.size() - 1] = static_cast<char>(b[b.size() - 1] ^ 0x5a);
                                    write_all(f, b);
                                },
                                0, 1},
                      CacheCase{"MadeForOtherSources",
                                [](const fs::path& f) {
                                    // An older game's program under the same name.
                                    fs::remove(f);
                                    // Leaves a well-formed file that belongs to other sources. Its
                                    // counts go to a separate file, and if this start failed there
                                    // would be no file, so the expected log line would be missing.
                                    start(f.parent_path(), other_fragment,
                                          f.parent_path() / "other.txt");
                                },
                                0, 1}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

TEST_F(GlProgramCacheTest, WithNoFolderOrOneItCannotWriteEveryProgramIsBuiltFromSource) {
    // An empty path means no cache at all, which is not worth a log line. This start also leaves
    // folder() uncreated, so a plain file can take its place below.
    const Start none = start(fs::path(), fragment, result());
    EXPECT_EQ(none.loaded, 0);
    EXPECT_EQ(none.compiled, 1);
    EXPECT_EQ(none.cache_lines, 0);
    EXPECT_TRUE(none.draws);

    // A file where the folder should be: nothing can be written under it.
    write_all(folder(), "in the way");
    // Run twice to show that nothing carries over: the second start compiles and reports again,
    // just like the first.
    for (int run = 0; run < 2; ++run) {
        const Start s = start(folder(), fragment, result());
        EXPECT_EQ(s.loaded, 0);
        EXPECT_EQ(s.compiled, 1);
        EXPECT_EQ(s.cache_lines, 1) << "one line that it could not write";
        EXPECT_TRUE(s.draws);
    }
}

}  // namespace
