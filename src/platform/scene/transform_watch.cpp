/*
 * Links watches into a doubly linked list headed by the transform, so starting needs no allocation
 * and unlinking no search. start() also marks the ancestors, without which their changes would not
 * reach the watch.
 */
#include "platform/scene/transform_watch.hpp"

#include <algorithm>
#include <iterator>

#include "platform/scene/transform.hpp"

namespace engine {

void TransformWatch::start(Transform& transform, std::vector<TransformWatch*>& journal,
                           std::uint32_t id) {
    stop();
    transform_ = &transform;
    journal_ = &journal;
    id_ = id;
    queued_ = false;
    next_ = transform.watches_;
    if (next_ != nullptr) next_->prev_ = this;
    transform.watches_ = this;
    transform.mark_watched_above();
}

void TransformWatch::stop() {
    // Comes before the null check: a watch whose transform has died may still be queued, and its
    // journal would keep a dangling pointer.
    forget();
    if (transform_ == nullptr) return;
    if (prev_ != nullptr) {
        prev_->next_ = next_;
    } else {
        transform_->watches_ = next_;
    }
    if (next_ != nullptr) next_->prev_ = prev_;
    transform_ = nullptr;
    next_ = prev_ = nullptr;
}

void TransformWatch::forget() {
    if (!queued_) return;
    queued_ = false;
    // Most often the last change made, so look from the end.
    auto it = std::find(journal_->rbegin(), journal_->rend(), this);
    if (it != journal_->rend()) journal_->erase(std::next(it).base());
}

}  // namespace engine
