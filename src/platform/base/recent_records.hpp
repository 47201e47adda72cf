#pragma once
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// The newest records of a long session (at least `keep` of them), oldest first, with a count
// of those gone: memory stays flat, and a reader that numbers records from the start keeps
// its place, as records()[0] is record number dropped() of all added.
template <class T>
class RecentRecords {
public:
    explicit RecentRecords(std::size_t keep) : keep_(keep) {}

    // The oldest go a block at a time, so a record costs the same however long the session.
    T& add(T record) {
        if (records_.size() >= 2 * keep_) {
            records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(keep_));
            dropped_ += keep_;
        }
        records_.push_back(std::move(record));
        return records_.back();
    }
    const std::vector<T>& records() const { return records_; }
    std::size_t dropped() const { return dropped_; }
    void clear() {
        dropped_ += records_.size();
        records_.clear();
    }

private:
    std::size_t keep_;
    std::vector<T> records_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
