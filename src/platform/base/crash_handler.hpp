#pragma once

namespace engine {

// On SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT writes one line naming the signal, and the
// stack as glibc can tell it, to `fd` (the log file) and to stderr, then lets the signal end
// the process as it would have. A player's report then has more than "it closed".
void install_crash_handler(int fd);

}  // namespace engine
