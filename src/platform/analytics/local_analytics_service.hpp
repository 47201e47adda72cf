#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics_service.hpp"
#include "platform/base/recent_records.hpp"

namespace engine {

class Log;
class NotificationQueue;

// The analytics service the game runs with: every event is one JSON line
// {"time": "2024-05-01T12:00:00.250Z", "name": "..."} appended to a file in the data
// folder with one write as it is sent. A write that fails is one error line per event, never
// an exception; what it left of a line is cut off again, so the file only ever holds whole
// lines, and the event is kept (the newest max_pending) and tried again before each later
// event and at close, logged as sent once it is on disk. A file that is not a regular file
// (a FIFO, a device) is refused at once, never waited on. Messaging is local: push messages
// and tokens come only from deliver_push and deliver_token.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr std::string_view file_name = "analytics.jsonl";
    static constexpr std::string_view sender = "conedrive-local";
    // The start of the error line a failing write logs.
    static constexpr std::string_view error_prefix = "Analytics: Error in Analytics: ";
    static constexpr std::size_t max_pending = 256;
    // A file that would grow past this is renamed to analytics.jsonl.1 (replacing the one
    // before) and a new one started.
    static constexpr std::uintmax_t max_file_bytes = 1u << 20;

    // The error an injected failure raises.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Opens `file` for appending once. `notifications` and `log` must outlive the service.
    LocalAnalyticsService(NotificationQueue& notifications, Log& log, std::filesystem::path file);
    ~LocalAnalyticsService() override;

    bool log_event(std::string_view name) override;
    void check_dependencies(DependencyCallback done) override;
    void subscribe(MessagingListener& listener) override;
    void unsubscribe(MessagingListener& listener) override;

    const std::filesystem::path& file() const { return file_; }

    // For the scenario runner and tests.
    // Events whose line is not on disk yet.
    std::size_t pending() const { return pending_.size(); }
    // The newest events handed over (at least `recent_events`), written or not, oldest
    // first; an injected failure is not among them. events()[0] is event number
    // events_dropped() of all handed over, so a reader keeps its place as old ones go.
    static constexpr std::size_t recent_events = 1000;
    const std::vector<std::string>& events() const { return events_.records(); }
    std::size_t events_dropped() const { return events_.dropped(); }
    void clear_events() { events_.clear(); }
    // The next log_event throws Failure and sends nothing.
    void fail_next_event() { fail_next_ = true; }
    // What check_dependencies reports from now on; anything but "available" is unusable.
    void set_dependency_status(std::string status) { status_ = std::move(status); }
    // Queues a push message to the listeners subscribed when it is delivered.
    void deliver_push(bool opened_from_notification, std::vector<std::string> data,
                      std::string from = std::string(sender));
    void deliver_token(std::string token);

private:
    struct Alive {};

    struct Pending {
        std::string name;
        std::string line;
    };

    void report_write_error(const std::string& reason);
    void rotate();
    // Writes the waiting lines in order; false at the first that fails, which is reported.
    bool write_pending();
    // Appends one whole line, or leaves the file as it was and says why.
    std::optional<std::string> append(const std::string& line);
    bool subscribed(const MessagingListener* listener) const;
    template <class Fn>
    void notify_listeners(Fn deliver);

    NotificationQueue* notifications_;
    Log* log_;
    std::filesystem::path file_;
    int fd_ = -1;
    std::deque<Pending> pending_;
    std::size_t dropped_ = 0;
    std::string open_error_;
    RecentRecords<std::string> events_{recent_events};
    bool fail_next_ = false;
    std::string status_ = "available";
    std::vector<MessagingListener*> listeners_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

}  // namespace engine
