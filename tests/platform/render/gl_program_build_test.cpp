#include "platform/render/gl_program_build.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "../../app/hidden_window.hpp"
#include "../../app/window_test_display.hpp"
#include "platform/app/window.hpp"

namespace {

const std::string vertex = R"(
out vec2 v_at;
void main() {
    v_at = vec2(gl_VertexID);
    gl_Position = vec4(v_at, 0.0, 1.0);
}
)";
const std::string fragment = R"(
in vec2 v_at;
out vec4 frag_color;
void main() { frag_color = vec4(v_at, 0.0, 1.0); }
)";

struct BuildCase {
    const char* name;
    std::string vertex;
    std::string fragment;
    const char* error;  // how the error starts; empty: it builds
};

void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.name;
}

class GlProgramBuildTest : public ::testing::TestWithParam<BuildCase> {};

// The stages are linked before either is asked about, so the driver can build the whole
// program on its own threads: the error must still name the stage that failed.
TEST_P(GlProgramBuildTest, BuildsOrSaysWhichStageFailed) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const std::string dir = unique_temp_dir("conedrive_program_build");
    ASSERT_FALSE(dir.empty());
    const BuildCase& c = GetParam();
    const int rc = run_in_child([&] {
        auto window = open_hidden_window(16, 16);
        if (!window) return 2;
        engine::GlProgramBuild::allow_parallel_compile();
        engine::GlProgramBuild build("test", c.vertex, c.fragment);
        // However long the driver takes, it is done in the end.
        while (!build.done()) {
        }
        std::string error;
        const engine::GlProgram program = build.finish(error);
        std::ofstream(dir + "/error.txt") << error;
        if (program.get() != 0 && !error.empty()) return 3;
        return program ? 0 : 1;
    });
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 3) << "a program and an error";
    std::ifstream in(dir + "/error.txt");
    const std::string error((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    if (std::string(c.error).empty()) {
        EXPECT_EQ(rc, 0) << error;
    } else {
        EXPECT_EQ(rc, 1) << "it built";
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.error).size()) << "no reason given";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, GlProgramBuildTest,
    ::testing::Values(BuildCase{"Sound", vertex, fragment, ""},
                      BuildCase{"BadVertex", "void main() { gl_Position = nothing; }", fragment,
                                "test vertex shader: "},
                      BuildCase{"BadFragment", vertex, "out vec4 c; void main() { c = 1; }",
                                "test fragment shader: "},
                      // Each stage compiles alone; together they do not meet.
                      BuildCase{"StagesThatDoNotMeet", vertex,
                                "in vec3 v_at; out vec4 c; void main() { c = vec4(v_at, 1.0); }",
                                "test link: "}),
    [](const ::testing::TestParamInfo<BuildCase>& i) { return std::string(i.param.name); });

// Handed its program before the first frame, such a driver would compile it there and then.
TEST(GlProgramBuildDrivers, KnowsWhichCompileOnTheCallingThread) {
    struct Driver {
        const char* renderer;
        bool on_caller;
    };
    for (const Driver& d :
         {Driver{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Driver{"softpipe", true},
          Driver{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device))", false},
          Driver{"AMD Radeon RX 6600 (radeonsi, navi23)", false}}) {
        EXPECT_EQ(engine::GlProgramBuild::compiles_on_caller(d.renderer), d.on_caller)
            << d.renderer;
    }
}

}  // namespace
