#include "platform/physics/batched_broadphase.hpp"

#include <new>

namespace engine {

namespace {

// A proxy's pairs as btDbvtBroadphase::createProxy finds them: each overlap counts as a new
// pair, and the pair cache takes those its filters let through.
struct PairSearch final : btDbvt::ICollide {
    btDbvtBroadphase* broadphase = nullptr;
    btDbvtProxy* proxy = nullptr;
    // Proxies of the batch made after this one were not there yet.
    int later_from = 0;
    int later_to = 0;
    void Process(const btDbvtNode* node) override {
        auto* other = static_cast<btDbvtProxy*>(node->data);
        if (other == proxy) return;
        if (other->m_uniqueId >= later_from && other->m_uniqueId <= later_to) return;
        broadphase->m_paircache->addOverlappingPair(other, proxy);
        ++broadphase->m_newpairs;
    }
};

// Index i of n in an order that halves the rows before filling them in (the bits of i
// reversed), so that the tree built one insert at a time stays about log n deep.
std::size_t spread(std::size_t i, std::size_t bits) {
    std::size_t r = 0;
    for (std::size_t b = 0; b < bits; ++b) r |= ((i >> b) & 1u) << (bits - 1 - b);
    return r;
}

}  // namespace

btBroadphaseProxy* BatchedBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    if (!batching_ || collisionFilterGroup != btBroadphaseProxy::StaticFilter) {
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

void BatchedBroadphase::flush() {
    if (waiting_.empty()) return;
    const std::size_t n = waiting_.size();
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
        const std::size_t k = spread(i, bits);
        if (k >= n) continue;
        btDbvtProxy* proxy = waiting_[k];
        proxy->leaf =
            m_sets[1].insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
    }
    // Bullet searches its moving tree, which then held the batch's earlier proxies too,
    // then its static one; in the batch those earlier ones are in the static tree.
    PairSearch search;
    search.broadphase = this;
    search.later_to = waiting_.back()->m_uniqueId;
    for (btDbvtProxy* proxy : waiting_) {
        search.proxy = proxy;
        search.later_from = proxy->m_uniqueId + 1;
        const btDbvtVolume box = proxy->leaf->volume;
        m_sets[0].collideTV(m_sets[0].m_root, box, search);
        m_sets[1].collideTV(m_sets[1].m_root, box, search);
    }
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
