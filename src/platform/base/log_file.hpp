#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The log a player can send: conedrive.log in the state folder holds this run, the runs
// before it are kept as conedrive.1.log, conedrive.2.log and so on, and one run writes at
// most `max_bytes`, so a long session never fills the disk.
class LogFile {
public:
    static constexpr const char* file_name = "conedrive.log";
    static constexpr int kept_runs = 3;
    static constexpr std::size_t default_max_bytes = 4u << 20;

    // Creates the folder, shifts the earlier runs' files along and opens a fresh file.
    // Nothing, with the reason in `error`, when the folder or the file cannot be written.
    static std::unique_ptr<LogFile> open(const std::filesystem::path& folder, std::string& error,
                                         std::size_t max_bytes = default_max_bytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // One line, written straight through: a crash right after it still leaves it on disk.
    void write(std::string_view mark, std::string_view text);
    const std::filesystem::path& path() const { return path_; }
    // For the crash handler, which may only write to a descriptor.
    int descriptor() const { return fd_; }

private:
    LogFile(std::filesystem::path path, int fd, std::size_t max_bytes);

    std::filesystem::path path_;
    int fd_;
    std::size_t max_bytes_;
    std::size_t written_ = 0;
    bool cut_ = false;
};

}  // namespace engine
