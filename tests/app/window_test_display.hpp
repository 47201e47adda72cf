#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <cstdio>
#include <functional>

#include "../temp_dir.hpp"

extern char** environ;

// Runs `fn` in a child process and returns its exit code (-1 if it did not exit). The
// display and GL libraries keep allocations until the process ends, which the leak checker
// would blame on the test; the child leaves with _exit, so only the parent is checked.
inline int run_in_child(const std::function<int()>& fn) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int rc = fn();
        std::fflush(nullptr);
        _exit(rc);
    }
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// An X display for tests and benchmarks that open windows: the one DISPLAY names when its
// socket is there, otherwise an Xvfb of our own on a free display number, stopped at exit.
class WindowTestDisplay {
public:
    // False, with the reason, when there is no display and no Xvfb to start; callers fail
    // then, since a windowed test that skips hides that it never ran.
    static bool ensure(std::string& why) {
        static WindowTestDisplay display;
        why = display.why_;
        return display.ready_;
    }

    WindowTestDisplay(const WindowTestDisplay&) = delete;
    WindowTestDisplay& operator=(const WindowTestDisplay&) = delete;
    ~WindowTestDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

private:
    WindowTestDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d != nullptr && socket_exists(d)) {
            ready_ = true;
            return;
        }
        const std::string xvfb = find_xvfb();
        if (xvfb.empty()) {
            why_ = "Xvfb is not installed and no X display is open";
            return;
        }
        // Xvfb picks a free display itself and says which, so test processes running side
        // by side never share (and then lose) one server.
        const std::string name = spawn_xvfb(xvfb, pid_);
        if (name.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", name.c_str(), 1);
        ready_ = true;
    }

    static bool socket_exists(const std::string& display) {
        const auto colon = display.find(':');
        if (colon == std::string::npos) return false;
        std::string number = display.substr(colon + 1);
        number = number.substr(0, number.find('.'));
        struct stat st {};
        return stat(("/tmp/.X11-unix/X" + number).c_str(), &st) == 0;
    }

public:
    static std::string find_xvfb() {
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
            const std::string p = std::string(dir) + "/Xvfb";
            if (access(p.c_str(), X_OK) == 0) return p;
        }
        return {};
    }

    // Returns the display (":N") of a new Xvfb and its process, or empty when it did not
    // come up.
    static std::string spawn_xvfb(const std::string& xvfb, pid_t& server) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        std::string a0 = xvfb, a1 = "-displayfd", a2 = "3", a3 = "-screen", a4 = "0",
                    a5 = "1920x1080x24", a6 = "-nolisten", a7 = "tcp";
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(),
                        a5.data(), a6.data(), a7.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The read end goes first: when pipe() gave 3 and 4, closing it after the dup2
        // would close the server's descriptor 3 again.
        if (fds[0] != 3) posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        if (fds[1] != 3) posix_spawn_file_actions_addclose(&actions, fds[1]);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return {};
        }
        // The server writes its display number and a newline once it accepts clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return {};
        }
        server = pid;
        return ":" + number;
    }

private:
    bool ready_ = false;
    std::string why_;
    pid_t pid_ = -1;
};
