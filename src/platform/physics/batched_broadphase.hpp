#pragma once
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's dynamic AABB tree broadphase, able to take a whole course's static colliders at
// once. One at a time, each new proxy goes into the tree of moving ones, where a course laid
// out in rows makes a chain that every later insert walks down (quadratic in the course), and
// moves into the static tree two steps later the same way. In a batch they go straight into
// the static tree in an order that keeps it shallow, and each then looks for its pairs as it
// would have: in creation order, among the proxies made before it.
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
    void flush();

    bool batching_ = false;
    std::vector<btDbvtProxy*> waiting_;
};

}  // namespace engine
