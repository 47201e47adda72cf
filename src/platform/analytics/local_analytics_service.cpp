#include "platform/analytics/local_analytics_service.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/analytics/messaging_listener.hpp"
#include "platform/base/log.hpp"
#include "platform/base/notification_queue.hpp"

namespace engine {

namespace {

std::string utc_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(NotificationQueue& notifications, Log& log,
                                             std::filesystem::path file)
    : notifications_(&notifications), log_(&log), file_(std::move(file)) {
    errno = 0;
    out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) open_error_ = errno != 0 ? std::strerror(errno) : "cannot be opened";
}

LocalAnalyticsService::~LocalAnalyticsService() = default;

void LocalAnalyticsService::log_event(std::string_view name) {
    if (fail_next_) {
        fail_next_ = false;
        throw Failure("the analytics service failed to send " + std::string(name));
    }
    // A long session must not grow with its events: the oldest go a block at a time.
    if (events_.size() >= 2 * recent_events) {
        events_.erase(events_.begin(),
                      events_.begin() + static_cast<std::ptrdiff_t>(recent_events));
        events_dropped_ += recent_events;
    }
    events_.emplace_back(name);
    if (!open_error_.empty()) {
        report_write_error(open_error_);
        return;
    }
    const nlohmann::ordered_json line = {{"time", utc_now()}, {"name", events_.back()}};
    errno = 0;
    // Names are the game's own, but a stray invalid UTF-8 byte must not lose the event.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        report_write_error(errno != 0 ? std::strerror(errno) : "write failed");
        out_.clear();
    }
}

void LocalAnalyticsService::report_write_error(const std::string& reason) {
    log_->error(std::string(error_prefix) + "cannot write " + file_.string() + ": " + reason);
}

void LocalAnalyticsService::check_dependencies(DependencyCallback done) {
    DependencyCheck result{status_ == "available", status_};
    std::weak_ptr<Alive> alive = alive_;
    notifications_->post([alive, done = std::move(done), result] {
        if (!alive.expired()) done(result);
    });
}

void LocalAnalyticsService::subscribe(MessagingListener& listener) {
    if (!subscribed(&listener)) listeners_.push_back(&listener);
}

void LocalAnalyticsService::unsubscribe(MessagingListener& listener) {
    std::erase(listeners_, &listener);
}

bool LocalAnalyticsService::subscribed(const MessagingListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

template <class Fn>
void LocalAnalyticsService::notify_listeners(Fn deliver) {
    std::weak_ptr<Alive> alive = alive_;
    notifications_->post([this, alive, deliver = std::move(deliver)] {
        if (alive.expired()) return;
        // A handler may unsubscribe itself or another listener.
        const std::vector<MessagingListener*> now = listeners_;
        for (MessagingListener* l : now) {
            if (subscribed(l)) deliver(*l);
        }
    });
}

void LocalAnalyticsService::deliver_push(bool opened_from_notification,
                                         std::vector<std::string> data, std::string from) {
    PushMessage message{std::move(from), std::move(data), opened_from_notification};
    notify_listeners(
        [message = std::move(message)](MessagingListener& l) { l.on_message_received(message); });
}

void LocalAnalyticsService::deliver_token(std::string token) {
    notify_listeners(
        [token = std::move(token)](MessagingListener& l) { l.on_token_received(token); });
}

}  // namespace engine
