/*
 * Reads a whole file into a string after checking it, and makes text fit for log lines. The reader
 * opens first and then examines the open descriptor, so type, size and contents all concern the
 * same file. Size is checked twice, once from the reported figure and once from the bytes read,
 * and the text is returned only after the UTF-8 scan finds no bad byte. Each failure fills `error`
 * and returns nothing.
 */
#include "platform/base/text_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Closes the descriptor on every path out of read_text_file.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Offset of the first byte that does not start or continue a UTF-8 sequence, or npos.
std::size_t first_bad_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // `extra` is the number of bytes still to follow, `min` the smallest code this length
            // may hold, and `code` starts with the payload bits of the lead byte.
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return i;
        }
        // The last byte needed is at `i + extra`: a three-byte sequence starting at 1 in a string
        // of 3 needs index 3, so it is cut short.
        if (i + extra >= s.size()) return i;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return i;
            // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms are refused (C0 80 decodes to 0, below 0x80), as are surrogates and codes
        // past the Unicode limit.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::string> read_text_file(const std::filesystem::path& file, std::string& error,
                                          std::size_t max_bytes) {
    // O_NONBLOCK so that opening a FIFO with no writer returns at once.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Opening a folder read-only can succeed, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file (a pipe or a device?)";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > max_bytes) {
        error = "is too large (" + std::to_string(info.st_size) + " bytes; at most " +
                std::to_string(max_bytes) + ")";
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            // The file may have grown since fstat; read on only to the cap.
            if (text.size() > max_bytes) break;
            // One byte past the cap is enough to show that the file is too large. A file reported
            // as empty also gets its first read through this growth.
            text.resize(std::min(max_bytes + 1, text.size() + 4096));
            if (got == text.size()) break;
        }
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the unread tail, left by the last growth or by a file that shrank.
    text.resize(got);
    if (text.size() > max_bytes) {
        error = "is too large (more than " + std::to_string(max_bytes) + " bytes)";
        return std::nullopt;
    }
    if (const std::size_t bad = first_bad_utf8(text); bad != std::string_view::npos) {
        error = "is not UTF-8 text (byte " + std::to_string(bad) + ")";
        return std::nullopt;
    }
    return text;
}

std::string printable(std::string_view text, std::size_t max_chars) {
    std::string out;
    // The limit counts bytes of the input; escapes can make the result longer.
    const std::size_t shown = std::min(text.size(), max_chars);
    out.reserve(shown + 8);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            // Holds a backslash, an x, two digits and the terminator: byte 0x1B becomes \x1B.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > max_chars) out += "...";
    return out;
}

}  // namespace engine
