#include "platform/base/crash_handler.hpp"

#ifdef __EMSCRIPTEN__

namespace engine {

// The page has no signals to catch; the browser's console shows what went wrong.
void install_crash_handler(int) {}

}  // namespace engine

#else

#include <execinfo.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <initializer_list>

namespace engine {

namespace {

// A signal handler can reach nothing but what is set before it runs.
volatile sig_atomic_t crash_fd = -1;

constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void put(int fd, const char* text) {
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fd, text, strlen(text));
}

void on_crash(int signal) {
    const int fd = crash_fd;
    // Only calls that are safe in a signal handler: write, sigabbrev_np, backtrace (its
    // library was loaded when the handler was installed).
    char number[12];
    char* digits = number + sizeof number - 1;
    *digits = '\0';
    unsigned v = static_cast<unsigned>(signal);
    do {
        *--digits = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    const char* name = sigabbrev_np(signal);
    for (const int out : {static_cast<int>(fd), STDERR_FILENO}) {
        put(out, "[error] conedrive crashed: signal ");
        put(out, digits);
        put(out, " (SIG");
        put(out, name != nullptr ? name : "?");
        put(out, "); the stack:\n");
    }
    void* frames[48];
    const int depth = backtrace(frames, 48);
    if (fd >= 0) backtrace_symbols_fd(frames, depth, fd);
    if (fd >= 0) fsync(fd);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void install_crash_handler(int fd) {
    crash_fd = fd;
    // The first backtrace loads libgcc; doing it here keeps malloc out of the handler.
    void* warm[1];
    backtrace(warm, 1);
    struct sigaction action {};
    action.sa_handler = on_crash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int s : crash_signals) sigaction(s, &action, nullptr);
}

}  // namespace engine

#endif
