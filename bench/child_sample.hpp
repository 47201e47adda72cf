#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <type_traits>

// Runs `sample` in a fresh process and hands back what it measured, so each sample starts
// with nothing of the driver's or the heap's state from another; `failed` if the child
// could not report.
template <class T>
T sample_in_child(const std::function<T()>& sample, T failed) {
    static_assert(std::is_trivially_copyable_v<T>);
    int fds[2];
    if (pipe(fds) != 0) return failed;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const T value = sample();
        [[maybe_unused]] const auto n = write(fds[1], &value, sizeof value);
        _exit(0);
    }
    close(fds[1]);
    T value = failed;
    if (pid < 0 || read(fds[0], &value, sizeof value) != sizeof value) value = failed;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return value;
}
