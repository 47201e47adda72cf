#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's dynamic AABB tree broadphase, able to take a whole course's static colliders at
// once. One at a time, each new proxy goes into the tree of moving ones, where a course laid
// out in rows makes a chain that every later insert walks down (quadratic in the course), and
// moves into the static tree two steps later the same way. In a batch each looks for its
// pairs as it would have, in creation order among the proxies made before it, and then the
// batch joins the static tree as one subtree built in a single pass.
class BatchedBroadphase final : public btDbvtBroadphase {
public:
    // Static proxies made until end_batch() wait for it; any other call ends the batch first.
    void begin_batch() { batching_ = true; }
    void end_batch();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

private:
    bool batchable(int group, int mask) const;
    void flush();
    void sort_codes();
    btDbvtNode* build(btDbvtNode* parent, std::size_t first, std::size_t last);

    bool batching_ = false;
    std::vector<btDbvtProxy*> waiting_;
    // The batch's Morton codes, each with its index in waiting_ below.
    std::vector<std::uint64_t> sorted_;
    std::vector<std::uint64_t> scratch_;
};

}  // namespace engine
