#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// Opens web links in the player's browser. Only http and https links are opened, and only
// through SDL's opener (never a shell); anything else is refused with an error line.
class LinkOpener {
public:
    explicit LinkOpener(Log& log) : log_(&log) {}
    // Headless runs record links instead of opening them.
    void set_headless(bool headless) { headless_ = headless; }
    bool open(std::string_view url);
    const std::vector<std::string>& opened() const { return opened_; }
    static bool is_web_link(std::string_view url);

private:
    Log* log_;
    bool headless_ = true;
    std::vector<std::string> opened_;
};

}  // namespace engine
