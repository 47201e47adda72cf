#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics_service.hpp"

namespace engine {

class Log;
class NotificationQueue;

// The analytics service the game runs with: every event is one JSON line
// {"time": "2024-05-01T12:00:00.250Z", "name": "..."} appended to a file in the data
// folder, flushed as it is sent. A write that fails is one error line per event, never an
// exception. Messaging is local: push messages and tokens come only from deliver_push and
// deliver_token.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr std::string_view file_name = "analytics.jsonl";
    static constexpr std::string_view sender = "conedrive-local";
    // The start of the error line a failing write logs.
    static constexpr std::string_view error_prefix = "Analytics: Error in Analytics: ";

    // The error an injected failure raises.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Opens `file` for appending once. `notifications` and `log` must outlive the service.
    LocalAnalyticsService(NotificationQueue& notifications, Log& log, std::filesystem::path file);
    ~LocalAnalyticsService() override;

    void log_event(std::string_view name) override;
    void check_dependencies(DependencyCallback done) override;
    void subscribe(MessagingListener& listener) override;
    void unsubscribe(MessagingListener& listener) override;

    const std::filesystem::path& file() const { return file_; }

    // For the scenario runner and tests.
    // The newest events handed over (at least `recent_events`), written or not, oldest
    // first; an injected failure is not among them. events()[0] is event number
    // events_dropped() of all handed over, so a reader keeps its place as old ones go.
    static constexpr std::size_t recent_events = 1000;
    const std::vector<std::string>& events() const { return events_; }
    std::size_t events_dropped() const { return events_dropped_; }
    void clear_events() {
        events_dropped_ += events_.size();
        events_.clear();
    }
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

    void report_write_error(const std::string& reason);
    bool subscribed(const MessagingListener* listener) const;
    template <class Fn>
    void notify_listeners(Fn deliver);

    NotificationQueue* notifications_;
    Log* log_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::string open_error_;
    std::vector<std::string> events_;
    std::size_t events_dropped_ = 0;
    bool fail_next_ = false;
    std::string status_ = "available";
    std::vector<MessagingListener*> listeners_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

}  // namespace engine
