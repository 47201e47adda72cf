#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "window_test_display.hpp"

namespace {

// With descriptors 3 and 4 free, pipe() hands out exactly those, and the server must still
// get the write end as its descriptor 3 and report its display.
TEST(WindowTestDisplay, XvfbReportsItsDisplayWhenThePipeIsThreeAndFour) {
    const std::string xvfb = WindowTestDisplay::find_xvfb();
    ASSERT_FALSE(xvfb.empty()) << "Xvfb is not installed";
    const int rc = run_in_child([&xvfb] {
        alarm(30);  // a server that never reports would otherwise hang the test
        close(3);
        close(4);
        pid_t server = -1;
        const std::string name = WindowTestDisplay::spawn_xvfb(xvfb, server);
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        return name.size() > 1 && name[0] == ':' ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
}

}  // namespace
