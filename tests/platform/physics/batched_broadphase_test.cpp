#include "platform/physics/batched_broadphase.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Bullet's own broadphase and ours are given the same proxies, ours the static ones as one
// batch; both must then hold the same pairs in the same order and count the same new pairs.
struct Made {
    btVector3 min, max;
    bool moves;
};

std::vector<std::pair<int, int>> pairs_of(btDbvtBroadphase& broadphase) {
    std::vector<std::pair<int, int>> out;
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        out.emplace_back(pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid());
    }
    return out;
}

// Bullet's broadphase leaves its proxies to their makers.
struct Proxies {
    btDbvtBroadphase& broadphase;
    std::vector<btBroadphaseProxy*> made;
    ~Proxies() {
        for (btBroadphaseProxy* p : made) broadphase.destroyProxy(p, nullptr);
    }
};

void make(Proxies& proxies, const Made& m) {
    btDbvtBroadphase& broadphase = proxies.broadphase;
    const int group = m.moves ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    const int mask = m.moves ? btBroadphaseProxy::AllFilter
                             : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    proxies.made.push_back(
        broadphase.createProxy(m.min, m.max, BOX_SHAPE_PROXYTYPE, nullptr, group, mask, nullptr));
}

// `batch` made in both, in ours as one batch.
void make_batch(Proxies& bullet_made, engine::BatchedBroadphase& ours, Proxies& ours_made,
                const std::vector<Made>& batch) {
    ours.begin_batch();
    for (const Made& m : batch) make(bullet_made, m), make(ours_made, m);
    ours.end_batch();
}

// The same pairs in the same order, and the same count of new pairs.
void expect_same_pairs(btDbvtBroadphase& ours, btDbvtBroadphase& bullet) {
    EXPECT_EQ(pairs_of(ours), pairs_of(bullet));
    EXPECT_EQ(ours.m_newpairs, bullet.m_newpairs);
}

TEST(BatchedBroadphase, FindsThePairsBulletFindsOneAtATime) {
    std::vector<Made> before, batch, after;
    // Two moving boxes over the middle of a course of 300 static ones in rows, some
    // overlapping one another, and a moving one made after the batch.
    before.push_back({{9.5f, 0, 9.5f}, {12.5f, 2, 12.5f}, true});
    before.push_back({{-1, 0, -1}, {1, 2, 1}, true});
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(i % 30) * 1.5f, z = static_cast<float>(i / 30) * 2.5f;
        batch.push_back({{x, 0, z}, {x + 2.0f, 1, z + 1.0f}, false});
    }
    after.push_back({{20, 0, 5}, {22, 2, 7}, true});

    btDbvtBroadphase bullet;
    engine::BatchedBroadphase ours;
    Proxies bullet_made{bullet, {}}, ours_made{ours, {}};
    for (const Made& m : before) make(bullet_made, m), make(ours_made, m);
    make_batch(bullet_made, ours, ours_made, batch);
    EXPECT_GT(pairs_of(bullet).size(), 4u);
    expect_same_pairs(ours, bullet);

    // Later searches walk trees of another shape, so several pairs found at once may come
    // in another order; the pairs are the same.
    for (const Made& m : after) make(bullet_made, m), make(ours_made, m);
    for (int step = 0; step < 3; ++step) bullet.calculateOverlappingPairs(nullptr);
    for (int step = 0; step < 3; ++step) ours.calculateOverlappingPairs(nullptr);
    auto a = pairs_of(ours), b = pairs_of(bullet);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(ours.m_sets[1].m_leaves, bullet.m_sets[1].m_leaves);
}

TEST(BatchedBroadphase, ABatchFindsWhatTheStaticTreeAlreadyHolds) {
    // A moving box left resting long enough to be filed with the static ones, and a first
    // course there already; a second course over both, touching the first in places.
    const Made resting{{4, 0, 1}, {9, 2, 4}, true};
    std::vector<Made> first, second;
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(i % 12) * 1.5f, z = static_cast<float>(i / 12) * 1.5f;
        first.push_back({{x, 0, z}, {x + 1.0f, 1, z + 1.0f}, false});
        second.push_back({{x + 0.8f, 0, z + 0.8f}, {x + 1.6f, 1, z + 1.6f}, false});
    }

    btDbvtBroadphase bullet;
    engine::BatchedBroadphase ours;
    Proxies bullet_made{bullet, {}}, ours_made{ours, {}};
    make(bullet_made, resting), make(ours_made, resting);
    make_batch(bullet_made, ours, ours_made, first);
    for (int step = 0; step < 3; ++step) {
        bullet.calculateOverlappingPairs(nullptr);
        ours.calculateOverlappingPairs(nullptr);
    }
    ASSERT_EQ(bullet.m_sets[0].m_leaves, 0);
    ASSERT_EQ(ours.m_sets[0].m_leaves, 0);

    make_batch(bullet_made, ours, ours_made, second);
    EXPECT_GT(pairs_of(bullet).size(), 10u);
    expect_same_pairs(ours, bullet);
    EXPECT_EQ(ours.m_sets[1].m_leaves, bullet.m_sets[0].m_leaves + bullet.m_sets[1].m_leaves);
}

TEST(BatchedBroadphase, AMovingProxyMadeMidBatchSeesTheStaticOnesBeforeIt) {
    btDbvtBroadphase bullet;
    engine::BatchedBroadphase ours;
    Proxies bullet_made{bullet, {}}, ours_made{ours, {}};
    const std::vector<Made> made = {{{0, 0, 0}, {1, 1, 1}, false},
                                    {{0.5f, 0, 0}, {2, 1, 1}, true},
                                    {{1.5f, 0, 0}, {3, 1, 1}, false}};
    make_batch(bullet_made, ours, ours_made, made);
    expect_same_pairs(ours, bullet);
    EXPECT_EQ(pairs_of(ours).size(), 2u);
}

}  // namespace
