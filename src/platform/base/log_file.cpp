/*
 * Keeps one log per run: `open` shifts the earlier files one number back, then starts an empty
 * current file whose descriptor the object owns until its destructor closes it. `write` joins mark
 * and text into one line and hands it straight to the descriptor, counting bytes as it goes. Once
 * a line would pass the limit, a closing notice is written in its place and later calls return at
 * once.
 */
#include "platform/base/log_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path run_file(const fs::path& folder, int run) {
    if (run == 0) return folder / LogFile::file_name;
    return folder / ("conedrive." + std::to_string(run) + ".log");
}

void write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A failed write drops the rest of the data, and the caller is not told.
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const fs::path& folder, std::string& error,
                                       std::size_t max_bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the log folder " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    // Each rename replaces the file one further back, so the oldest run drops out.
    for (int run = kept_runs - 1; run >= 0; --run) {
        // With three kept runs, 2 moves to 3, then 1 to 2, then 0 to 1; counting upward would
        // overwrite files not yet moved. `symlink_status` also sees a link whose target is gone.
        if (fs::exists(fs::symlink_status(run_file(folder, run), ec))) {
            fs::rename(run_file(folder, run), run_file(folder, run + 1), ec);
        }
    }
    const fs::path path = run_file(folder, 0);
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot write the log " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(path, fd, max_bytes));
}

LogFile::LogFile(fs::path path, int fd, std::size_t max_bytes)
    : path_(std::move(path)), fd_(fd), max_bytes_(max_bytes) {}

LogFile::~LogFile() {
    ::close(fd_);
}

void LogFile::write(std::string_view mark, std::string_view text) {
    if (cut_) return;
    std::string line;
    line.reserve(mark.size() + text.size() + 2);
    line.append(mark).append(" ").append(text).append("\n");
    if (written_ + line.size() > max_bytes_) {
        cut_ = true;
        line = "[info]  log: this run has written its share; the rest is left out\n";
    }
    write_all(fd_, line.data(), line.size());
    written_ += line.size();
}

}  // namespace engine
