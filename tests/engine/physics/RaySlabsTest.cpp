// The ray-box test of the ray queries' tree walk answers as Bullet's own (btRayAabb2) does, in both of its versions,
// for random rays and boxes and for the edge cases: rays along an axis, rays that start inside, touch a face or end
// on one.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/physics/RaySlabs.h"

namespace engine::test {
namespace {

struct Ray {
    btVector3 from, to;
};

// What btDbvt's ray walk computes from a ray before testing its nodes.
struct BulletRay {
    explicit BulletRay(const Ray& r) : from(r.from) {
        btVector3 direction = r.to - r.from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            signs[i] = inverse[i] < 0.0f;
        }
        lambdaMax = direction.dot(r.to - r.from);
    }
    bool Crosses(const btVector3& lo, const btVector3& hi) const {
        const btVector3 bounds[2] = {lo, hi};
        btScalar tmin = 1.0f;
        return btRayAabb2(from, inverse, signs, bounds, tmin, 0.0f, lambdaMax);
    }
    btVector3 from, inverse;
    unsigned int signs[3];
    float lambdaMax;
};

void ExpectSameAnswers(const Ray& ray, const btVector3& lo, const btVector3& hi) {
    const BulletRay bullet(ray);
    const physics_world::RaySlabs slabs(ray.from, bullet.inverse, bullet.lambdaMax);
    const bool expected = bullet.Crosses(lo, hi);
    EXPECT_EQ(slabs.CrossesScalar(lo, hi), expected);
#if defined(__SSE2__)
    EXPECT_EQ(slabs.CrossesWide(lo, hi), expected);
#endif
}

TEST(RaySlabsTest, RandomRaysAndBoxesGetBulletsAnswer) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(-10.0f, 10.0f), size(0.01f, 4.0f);
    int crossing = 0;
    for (int i = 0; i < 20000; ++i) {
        const btVector3 lo(coord(rng), coord(rng), coord(rng));
        const btVector3 hi = lo + btVector3(size(rng), size(rng), size(rng));
        // Every other ray heads for the box's neighbourhood, so that both answers come up often.
        const btVector3 aim = i % 2 ? (lo + hi) * 0.5f + btVector3(coord(rng), coord(rng), coord(rng)) * 0.3f
                                    : btVector3(coord(rng), coord(rng), coord(rng));
        const Ray ray{{coord(rng), coord(rng), coord(rng)}, aim};
        ExpectSameAnswers(ray, lo, hi);
        crossing += BulletRay(ray).Crosses(lo, hi);
        if (HasFailure()) FAIL() << "case " << i;
    }
    EXPECT_GT(crossing, 1000) << "the cases cover both answers";
}

TEST(RaySlabsTest, EdgeCasesGetBulletsAnswer) {
    const btVector3 lo(-1.0f, -1.0f, -1.0f), hi(1.0f, 1.0f, 1.0f);
    const std::vector<Ray> rays = {
        {{-5, 0, 0}, {5, 0, 0}},        // along x through the box
        {{-5, 1, 0}, {5, 1, 0}},        // along a face
        {{-5, 1, 1}, {5, 1, 1}},        // along an edge
        {{-5, 1.5f, 0}, {5, 1.5f, 0}},  // beside it
        {{0, 0, 0}, {0, 0, 5}},         // from inside
        {{0, 0, -5}, {0, 0, -1}},       // ends on the face
        {{0, 0, -5}, {0, 0, -1.5f}},    // ends short of it
        {{0, 0, 1}, {0, 0, 5}},         // starts on the far face, going away
        {{0, 0, 3}, {0, 0, 8}},         // the box is behind it
        {{-3, -3, 0}, {3, 3, 0}},       // diagonal through the corners' plane
        {{-3, -1, 0}, {-1, 1, 0}},      // diagonal ending on a corner edge
        {{-3, -1, 0}, {1, 3, 0}},       // diagonal through a corner edge: enters and leaves at once
        {{2, 2, 2}, {-2, -2, -2}},      // all components negative
        {{-4, 0.5f, -4}, {4, 0.5f, 4}},
    };
    for (size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameAnswers(rays[i], lo, hi);
    }
}

}  // namespace
}  // namespace engine::test
