#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// Tells its owner which transforms' world poses may have changed, so that the owner (the
// physics world, a culling pass) visits only those and not every transform it follows. A
// change to the transform or to one of its ancestors, or a move under another parent, puts
// the watch once on the owner's journal; it goes on again only after rearm().
//
// A watch must not outlive its owner's journal. When the transform goes first, the watch
// just stops.
class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    ~TransformWatch() { stop(); }

    void start(Transform& transform, std::vector<TransformWatch*>& journal, std::uint32_t id);
    void stop();
    bool watching() const { return transform_ != nullptr; }
    const Transform* transform() const { return transform_; }
    std::uint32_t id() const { return id_; }
    void set_id(std::uint32_t id) { id_ = id; }

    // Taken off the journal by its owner: the next change puts it on again.
    void rearm() { queued_ = false; }
    // Takes it off the journal now, for a change the owner made itself.
    void forget();

private:
    friend class Transform;
    void report() {
        if (queued_) return;
        queued_ = true;
        journal_->push_back(this);
    }

    Transform* transform_ = nullptr;
    TransformWatch* next_ = nullptr;
    TransformWatch* prev_ = nullptr;
    std::vector<TransformWatch*>* journal_ = nullptr;
    std::uint32_t id_ = 0;
    bool queued_ = false;
};

}  // namespace engine
