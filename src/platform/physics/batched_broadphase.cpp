#include "platform/physics/batched_broadphase.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>

namespace engine {

namespace {

// A proxy's pairs as btDbvtBroadphase::createProxy finds them: each overlap counts as a new
// pair, and the pair cache takes those its filters let through.
struct PairSearch final : btDbvt::ICollide {
    btDbvtBroadphase* broadphase = nullptr;
    btDbvtProxy* proxy = nullptr;
    void Process(const btDbvtNode* node) override {
        broadphase->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(node->data), proxy);
        ++broadphase->m_newpairs;
    }
};

// Overlaps among the batch's own proxies, which its filters keep from pairing.
struct OverlapCount final : btDbvt::ICollide {
    int count = 0;
    void Process(const btDbvtNode*, const btDbvtNode*) override { ++count; }
};

// As btDbvt makes a node: its one kept free node first.
btDbvtNode* make_node(btDbvt& tree, btDbvtNode* parent) {
    btDbvtNode* node = tree.m_free;
    if (node != nullptr) {
        tree.m_free = nullptr;
    } else {
        node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    }
    node->parent = parent;
    node->childs[0] = nullptr;
    node->childs[1] = nullptr;
    return node;
}

// Ten bits of a coordinate spread to every third bit.
std::uint32_t spread3(std::uint32_t v) {
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// A centre's coordinate on the batch's grid of 1,024 steps (anything not a number at 0).
std::uint32_t on_grid(btScalar v) {
    return v > btScalar(0) ? static_cast<std::uint32_t>(std::min(v, btScalar(1023))) : 0u;
}

}  // namespace

bool BatchedBroadphase::batchable(int group, int mask) const {
    // Static proxies that cannot pair with one another, so that among themselves they only
    // count; a filter of the pair cache's own could let them.
    return batching_ && group == btBroadphaseProxy::StaticFilter &&
           (mask & btBroadphaseProxy::StaticFilter) == 0 &&
           m_paircache->getOverlapFilterCallback() == nullptr;
}

btBroadphaseProxy* BatchedBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    if (!batchable(collisionFilterGroup, collisionFilterMask)) {
        flush();
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                             collisionFilterGroup, collisionFilterMask, dispatcher);
    }
    // As Bullet makes one, filed with the resting ones, its leaf to come.
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = STAGECOUNT;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = nullptr;
    proxy->links[0] = nullptr;
    proxy->links[1] = m_stageRoots[STAGECOUNT];
    if (m_stageRoots[STAGECOUNT] != nullptr) m_stageRoots[STAGECOUNT]->links[0] = proxy;
    m_stageRoots[STAGECOUNT] = proxy;
    waiting_.push_back(proxy);
    return proxy;
}

// The subtree over sorted_[first, last). Each node splits its run where the Morton codes
// first differ, so that a node holds one cell of the grid and its box stays compact; a run of
// equal codes is halved. Made depth first, so that a subtree's nodes lie together in memory.
btDbvtNode* BatchedBroadphase::build(btDbvtNode* parent, std::size_t first, std::size_t last) {
    btDbvtNode* node = make_node(m_sets[1], parent);
    if (last - first == 1) {
        btDbvtProxy* proxy = waiting_[sorted_[first] & 0xFFFFFFFFu];
        node->volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        node->data = proxy;
        proxy->leaf = node;
        return node;
    }
    const std::uint64_t low = sorted_[first] >> 32;
    const std::uint64_t high = sorted_[last - 1] >> 32;
    std::size_t middle = first + (last - first) / 2;
    if (low != high) {
        const std::uint64_t bit = std::bit_floor(low ^ high);
        middle = static_cast<std::size_t>(
            std::partition_point(sorted_.begin() + static_cast<std::ptrdiff_t>(first),
                                 sorted_.begin() + static_cast<std::ptrdiff_t>(last),
                                 [bit](std::uint64_t key) { return ((key >> 32) & bit) == 0; }) -
            sorted_.begin());
    }
    node->childs[0] = build(node, first, middle);
    node->childs[1] = build(node, middle, last);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// sorted_ in order. Its keys differ (each holds its index), so the order of the top 32 bits
// with equal ones kept in place is the same: for a large batch four passes of a byte each,
// linear in the batch.
void BatchedBroadphase::sort_codes() {
    if (sorted_.size() < 128) {
        std::sort(sorted_.begin(), sorted_.end());
        return;
    }
    std::size_t counts[4][256] = {};
    for (const std::uint64_t key : sorted_) {
        for (int pass = 0; pass < 4; ++pass) ++counts[pass][(key >> (32 + 8 * pass)) & 0xFFu];
    }
    scratch_.resize(sorted_.size());
    for (int pass = 0; pass < 4; ++pass) {
        std::size_t at = 0;
        for (std::size_t& count : counts[pass]) {
            const std::size_t n = count;
            count = at;
            at += n;
        }
        for (const std::uint64_t key : sorted_) {
            scratch_[counts[pass][(key >> (32 + 8 * pass)) & 0xFFu]++] = key;
        }
        sorted_.swap(scratch_);
    }
}

void BatchedBroadphase::flush() {
    if (waiting_.empty()) return;
    // Bullet's proxy would search its moving tree, which then held the batch's earlier
    // proxies too, then its static one; those earlier ones are static like it, so they are
    // only counted, below.
    PairSearch search;
    search.broadphase = this;
    for (btDbvtProxy* proxy : waiting_) {
        search.proxy = proxy;
        const btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        m_sets[0].collideTV(m_sets[0].m_root, box, search);
        m_sets[1].collideTV(m_sets[1].m_root, box, search);
    }

    // The batch's own subtree, over its proxies in the Morton order of their centres on a
    // grid over the batch, made in one pass rather than n inserts each walking the tree.
    btVector3 lo = (waiting_[0]->m_aabbMin + waiting_[0]->m_aabbMax) * btScalar(0.5);
    btVector3 hi = lo;
    for (const btDbvtProxy* proxy : waiting_) {
        const btVector3 c = (proxy->m_aabbMin + proxy->m_aabbMax) * btScalar(0.5);
        lo.setMin(c);
        hi.setMax(c);
    }
    const btVector3 extent = hi - lo;
    const btScalar widest = std::max({extent.x(), extent.y(), extent.z(), btScalar(1e-6)});
    const btScalar to_grid = btScalar(1023) / widest;
    sorted_.clear();
    sorted_.reserve(waiting_.size());
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        const btVector3 c =
            ((waiting_[i]->m_aabbMin + waiting_[i]->m_aabbMax) * btScalar(0.5) - lo) * to_grid;
        const std::uint32_t code =
            spread3(on_grid(c.x())) | spread3(on_grid(c.y())) << 1 | spread3(on_grid(c.z())) << 2;
        sorted_.push_back(static_cast<std::uint64_t>(code) << 32 | i);
    }
    sort_codes();
    btDbvt& tree = m_sets[1];
    btDbvtNode* batch = build(nullptr, 0, sorted_.size());
    if (tree.m_root == nullptr) {
        tree.m_root = batch;
    } else {
        btDbvtNode* top = make_node(tree, nullptr);
        top->childs[0] = tree.m_root;
        top->childs[1] = batch;
        tree.m_root->parent = top;
        batch->parent = top;
        Merge(top->childs[0]->volume, batch->volume, top->volume);
        tree.m_root = top;
    }
    tree.m_leaves += static_cast<int>(waiting_.size());

    OverlapCount overlaps;
    tree.collideTT(batch, batch, overlaps);
    m_newpairs += overlaps.count;
    waiting_.clear();
}

void BatchedBroadphase::end_batch() {
    flush();
    batching_ = false;
}

void BatchedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    flush();
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void BatchedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    flush();
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void BatchedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    flush();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (poses_waiting_ == 0) return;
    // The pairs are what the narrow phase reads next.
    const btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        hand_over(*pairs[i].m_pProxy0);
        hand_over(*pairs[i].m_pProxy1);
    }
}

void BatchedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    if (poses_waiting_ == 0) {
        btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
        return;
    }
    struct Handing final : btBroadphaseRayCallback {
        BatchedBroadphase* broadphase = nullptr;
        btBroadphaseRayCallback* inner = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            broadphase->hand_over(*proxy);
            const bool more = inner->process(proxy);
            m_lambda_max = inner->m_lambda_max;
            return more;
        }
    } handing;
    handing.broadphase = this;
    handing.inner = &rayCallback;
    handing.m_rayDirectionInverse = rayCallback.m_rayDirectionInverse;
    for (int a = 0; a < 3; ++a) handing.m_signs[a] = rayCallback.m_signs[a];
    handing.m_lambda_max = rayCallback.m_lambda_max;
    btDbvtBroadphase::rayTest(rayFrom, rayTo, handing, aabbMin, aabbMax);
}

void BatchedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    if (poses_waiting_ == 0) {
        btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
        return;
    }
    struct Handing final : btBroadphaseAabbCallback {
        BatchedBroadphase* broadphase = nullptr;
        btBroadphaseAabbCallback* inner = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            broadphase->hand_over(*proxy);
            return inner->process(proxy);
        }
    } handing;
    handing.broadphase = this;
    handing.inner = &callback;
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, handing);
}

}  // namespace engine
