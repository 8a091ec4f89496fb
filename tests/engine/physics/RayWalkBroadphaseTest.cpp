// The broadphase's own ray walk visits the leaves Bullet's walk (btDbvtBroadphase::rayTest) visits, in the same
// order, for plain rays and for swept boxes, over trees of moving (dynamic set) and resting (fixed set) objects.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/RayWalkBroadphase.h"

namespace engine::test {
namespace {

struct Recorder final : btBroadphaseRayCallback {
    Recorder(const btVector3& from, const btVector3& to) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        seen.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*> seen;
};

/// A broadphase's proxies are the world's to free; here the test owns them.
struct OwnedProxies {
    btBroadphaseInterface& broadphase;
    std::vector<btBroadphaseProxy*> proxies;
    ~OwnedProxies() {
        for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, nullptr);
    }
};

TEST(RayWalkBroadphaseTest, VisitsTheLeavesBulletsWalkVisitsInItsOrder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-10.0f, 10.0f), size(0.05f, 3.0f);
    auto point = [&] { return btVector3(pos(rng), pos(rng) * 0.3f, pos(rng)); };

    physics_world::RayWalkBroadphase ours;
    btDbvtBroadphase theirs;
    OwnedProxies ownedOurs{ours, {}}, ownedTheirs{theirs, {}};
    std::vector<btBroadphaseProxy*>& oursProxies = ownedOurs.proxies;
    std::vector<btBroadphaseProxy*>& theirsProxies = ownedTheirs.proxies;
    for (int i = 0; i < 60; ++i) {
        const btVector3 lo = point();
        const btVector3 hi = lo + btVector3(size(rng), size(rng), size(rng));
        oursProxies.push_back(ours.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr));
        theirsProxies.push_back(theirs.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr));
    }
    // Objects left alone for two rounds move to the fixed tree; the rest keep moving.
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < oursProxies.size(); i += 3) {
            const btVector3 lo = point();
            const btVector3 hi = lo + btVector3(size(rng), size(rng), size(rng));
            ours.setAabb(oursProxies[i], lo, hi, nullptr);
            theirs.setAabb(theirsProxies[i], lo, hi, nullptr);
        }
        ours.calculateOverlappingPairs(nullptr);
        theirs.calculateOverlappingPairs(nullptr);
    }
    ASSERT_GT(ours.m_sets[0].m_leaves, 0);
    ASSERT_GT(ours.m_sets[1].m_leaves, 0);

    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const btVector3 from = point(), to = i % 5 == 0 ? from + btVector3(0.0f, 0.0f, 4.0f) : point();
        const btVector3 half = i % 2 == 0 ? btVector3(0.0f, 0.0f, 0.0f) : btVector3(0.2f, 0.5f, 0.1f);
        Recorder a(from, to), b(from, to);
        ours.rayTest(from, to, a, -half, half);
        theirs.rayTest(from, to, b, -half, half);
        ASSERT_EQ(a.seen.size(), b.seen.size()) << "ray " << i;
        for (size_t k = 0; k < a.seen.size(); ++k) EXPECT_EQ(a.seen[k]->getUid(), b.seen[k]->getUid()) << "ray " << i;
        hits += static_cast<int>(a.seen.size());
    }
    EXPECT_GT(hits, 100);
}

}  // namespace
}  // namespace engine::test
