/*
 * Turns each event into a JSON line, appends it to a file at once, and holds lines that could not
 * be written in a queue for later attempts. An event is recorded in memory first, then the waiting
 * lines are written, then its own line, so a failure anywhere leaves the file and queue in event
 * order. Append handles size rotation and rolls back partial lines, which keeps the file made of
 * whole lines. Messaging takes another path: results, tokens and pushes are posted to the
 * notification queue, and a weak reference to the service drops those that outlive it.
 */
#include "platform/analytics/local_analytics_service.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The remainder is 0 to 999, so three digits always hold it: 1714564800250 ms gives 250,
    // printed as ".250Z" after the seconds.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

constexpr std::string_view not_regular = "is not a regular file (a pipe or a device?)";

// Cuts the file after its last newline, when something follows it.
void cut_to_last_line(int fd, off_t size) {
    char block[4096];
    // Reads backwards in blocks, so only the tail is usually touched. For 5000 bytes the first
    // block covers 904 to 5000; a last newline at offset 4499 is found at i = 3596, giving keep =
    // 4500.
    for (off_t end = size; end > 0;) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof block));
        const ssize_t got = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        // A failed or short read leaves the file untouched, since a cut based on partial data
        // could remove good lines.
        if (got != end - start) return;
        for (ssize_t i = got; i > 0; --i) {
            if (block[i - 1] != '\n') continue;
            const off_t keep = start + i;
            if (keep != size && ::ftruncate(fd, keep) != 0) return;
            return;
        }
        end = start;
    }
    // No newline anywhere means the whole file is one unfinished line, so it is emptied.
    if (size > 0 && ::ftruncate(fd, 0) != 0) return;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(NotificationQueue& notifications, Log& log,
                                             std::filesystem::path file)
    : notifications_(&notifications), log_(&log), file_(std::move(file)) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for the other end for ever. Read too,
    // to find the last whole line.
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        open_error_ = errno == ENXIO    ? std::string(not_regular)
                      : errno == EISDIR ? std::string("is a folder, not a file")
                                        : std::strerror(errno);
        return;
    }
    struct stat info {};
    // Opening a FIFO for both reading and writing succeeds on Linux, so the type has to be checked
    // on the open descriptor as well.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        open_error_ = not_regular;
        ::close(fd_);
        // From here on fd_ is -1 exactly when open_error_ is set: the destructor then has nothing
        // to flush or close, and log_event stops before it reaches append.
        fd_ = -1;
        return;
    }
    // A line an earlier run left unfinished would have the next one glued onto it.
    cut_to_last_line(fd_, info.st_size);
}

LocalAnalyticsService::~LocalAnalyticsService() {
    if (fd_ < 0) return;
    // Last attempt for waiting lines; it needs the descriptor still open and the log still alive.
    write_pending();
    if (!pending_.empty()) {
        log_->error(std::string(error_prefix) + std::to_string(pending_.size()) +
                    " events could not be written to " + file_.string() + " before quitting");
    }
    ::close(fd_);
}

bool LocalAnalyticsService::log_event(std::string_view name) {
    if (fail_next_) {
        // Cleared before the throw, so a single call fails and the next one works normally.
        fail_next_ = false;
        throw Failure("the analytics service failed to send " + std::string(name));
    }
    const std::string& event = events_.add(std::string(name));
    // The file is opened only in the constructor, so a retry could not succeed: the event stays in
    // the in-memory record but is not queued.
    if (!open_error_.empty()) {
        report_write_error(open_error_);
        return false;
    }
    const nlohmann::ordered_json line = {{"time", utc_now()}, {"name", event}};
    // Names are the game's own, but a stray invalid UTF-8 byte must not lose the event.
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    // Waiting lines go first, so the file keeps the order events happened in.
    const bool earlier_sent = write_pending();
    // When an older line is still stuck, the new one is queued without being tried; write_pending
    // has already reported the failure, so the event logs one error line.
    if (earlier_sent) {
        if (const auto problem = append(text)) {
            report_write_error(*problem);
        } else {
            return true;
        }
    }
    // With 256 waiting, the oldest goes before the new one is added, so the queue never exceeds
    // max_pending.
    if (pending_.size() == max_pending) {
        pending_.pop_front();
        // Only the first drop of a run is logged; the count restarts once write_pending empties
        // the queue.
        if (dropped_++ == 0) {
            log_->error(std::string(error_prefix) + "more than " + std::to_string(max_pending) +
                        " events wait for " + file_.string() + "; dropping the oldest");
        }
    }
    // The stored line already carries its timestamp, so a late write still shows when the event
    // happened.
    pending_.push_back({std::string(name), std::move(text)});
    return false;
}

bool LocalAnalyticsService::write_pending() {
    while (!pending_.empty()) {
        if (const auto problem = append(pending_.front().line)) {
            report_write_error(*problem);
            return false;
        }
        // Logged and removed only after the append succeeded, so a failing line stays at the front
        // for the next attempt.
        log_->info("Analytics: " + pending_.front().name);
        pending_.pop_front();
    }
    dropped_ = 0;
    return true;
}

void LocalAnalyticsService::rotate() {
    std::filesystem::path old = file_;
    old += ".1";
    // Kept growing rather than losing events when the old file cannot make way.
    if (::rename(file_.c_str(), old.c_str()) != 0) return;
    // The new file is opened before the old descriptor is closed, so fd_ stays valid if this
    // fails; writes then continue into the renamed file.
    const int fd =
        ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ::close(fd_);
    fd_ = fd;
}

std::optional<std::string> LocalAnalyticsService::append(const std::string& line) {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return std::string(std::strerror(errno));
    // An empty file is never rotated, so a line larger than the limit is still written. With
    // 1048500 bytes present, an 80-byte line would reach 1048580, past 1048576, and rotates first.
    if (info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + line.size() > max_file_bytes) {
        rotate();
        // The size is read again because it is the length a failed write rolls back to, and
        // rotation may have switched files.
        if (::fstat(fd_, &info) != 0) return std::string(std::strerror(errno));
    }
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is taken before ftruncate, which may overwrite errno.
            const std::string reason = n < 0 ? std::strerror(errno) : "nothing was written";
            // A full disk can take part of a line; what it took is given back.
            if (done > 0 && ::ftruncate(fd_, info.st_size) != 0) {
                cut_to_last_line(fd_, info.st_size + static_cast<off_t>(done));
            }
            return reason;
        }
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

void LocalAnalyticsService::report_write_error(const std::string& reason) {
    log_->error(std::string(error_prefix) + "cannot write " + file_.string() + ": " + reason);
}

void LocalAnalyticsService::check_dependencies(DependencyCallback done) {
    // The status is captured at the time of the call; changing it before delivery does not alter
    // this answer.
    DependencyCheck result{status_ == "available", status_};
    std::weak_ptr<Alive> alive = alive_;
    notifications_->post([alive, done = std::move(done), result] {
        if (!alive.expired()) done(result);
    });
}

void LocalAnalyticsService::subscribe(MessagingListener& listener) {
    // A second subscribe of the same listener is ignored, so it hears each message once.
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
    // Expiry is tested before any member is touched, because `this` may be dangling by the time
    // the queue runs.
    notifications_->post([this, alive, deliver = std::move(deliver)] {
        if (alive.expired()) return;
        // A handler may unsubscribe itself or another listener.
        const std::vector<MessagingListener*> now = listeners_;
        for (MessagingListener* l : now) {
            // Checked again for each listener: if the first handler unsubscribes the second, the
            // copy still holds that pointer, and it must not be called.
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
