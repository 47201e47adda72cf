#pragma once
#include <ctime>
#include <optional>

namespace engine {

// The player's calendar day, for what the game grants once a day. Tests set the day by hand.
class Calendar {
public:
    // Days since 1970-01-01 in the local time zone: midnight on the player's clock turns it.
    int today() const {
        if (fixed_) return *fixed_;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr) return static_cast<int>(now / seconds_a_day);
        return static_cast<int>((now + local.tm_gmtoff) / seconds_a_day);
    }
    void set_today(int day) { fixed_ = day; }

private:
    static constexpr std::time_t seconds_a_day = 24 * 60 * 60;
    std::optional<int> fixed_;
};

}  // namespace engine
