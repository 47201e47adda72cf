#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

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
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;

    // An object marked as waiting has not been given its latest pose yet; `hand_over` gives it
    // before anything reads it through here: once the pairs are found, for each object in one,
    // and for each object a ray, sweep or box query reaches. The mark is its user index 3.
    using PoseHandover = void (*)(btCollisionObject& object);
    void set_pose_handover(PoseHandover hand_over) { hand_over_ = hand_over; }
    void mark_waiting(btCollisionObject& object) {
        if (object.getUserIndex3() == 1) return;
        object.setUserIndex3(1);
        ++poses_waiting_;
    }
    // Its pose is given (or no longer wanted).
    void unmark_waiting(btCollisionObject& object) {
        if (object.getUserIndex3() != 1) return;
        object.setUserIndex3(0);
        --poses_waiting_;
    }

private:
    bool batchable(int group, int mask) const;
    void flush();
    void sort_codes();
    btDbvtNode* build(btDbvtNode* parent, std::size_t first, std::size_t last);
    void hand_over(const btBroadphaseProxy& proxy) {
        auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
        if (object == nullptr || object->getUserIndex3() != 1) return;
        hand_over_(*object);
        unmark_waiting(*object);
    }

    bool batching_ = false;
    std::vector<btDbvtProxy*> waiting_;
    // The batch's Morton codes, each with its index in waiting_ below.
    std::vector<std::uint64_t> sorted_;
    std::vector<std::uint64_t> scratch_;
    PoseHandover hand_over_ = nullptr;
    int poses_waiting_ = 0;  // with none, queries and pairs go to Bullet as they come
};

}  // namespace engine
