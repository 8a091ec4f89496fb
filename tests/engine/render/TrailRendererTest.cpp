// Trails: the ribbon's points follow the moving object, age out after `time`, and Clear drops them.

#include <gmock/gmock.h>

#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestFixture.h"

namespace engine::test {
namespace {

// Moves an object frame by frame and reads back the points its trail has kept. A point is added
// only when the object is far enough from the last one kept, and points leave once they are older
// than the trail's time. Clear and the emitting flag are checked last.
class TrailTest : public RenderTest {
protected:
    TrailRenderer& trail_ = *engine().CreateObject("Bullet").AddComponent<TrailRenderer>();
    // Must stay declared after trail_, because members are initialised in declaration order and
    // this one reads trail_.
    Transform& transform_ = trail_.GetTransform();
};

TEST_F(TrailTest, PointsFollowTheObjectOnlyOnceItHasMovedFarEnough) {
    trail_.minVertexDistance = 0.5f;
    // The gap is measured from the last kept point: 0.2 is too close to 0, and 1.1 is too close to
    // 1.0.
    for (float x : {0.0f, 0.2f, 1.0f, 1.1f, 2.0f}) {
        transform_.SetPosition({x, 0.0f, 0.0f});
        Step();
    }
    std::vector<float> xs;
    for (const auto& p : trail_.Points()) xs.push_back(p.position.x);
    EXPECT_THAT(xs, testing::ElementsAre(0.0f, 1.0f, 2.0f)) << "oldest first";
}

TEST_F(TrailTest, OldPointsDropOffAndClearOrStoppingEndsTheRibbon) {
    trail_.time = 0.25f;
    for (int i = 0; i < 30; ++i) {
        transform_.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        Step();
    }
    ASSERT_FALSE(trail_.Points().empty());
    for (const auto& p : trail_.Points()) EXPECT_LE(p.age, 0.25f);
    // Thirty frames last 0.5 s and points live 0.25 s, so roughly the last fifteen positions
    // remain, starting near x = 14.
    EXPECT_GT(trail_.Points().front().position.x, 10.0f) << "the early points are gone";

    trail_.Clear();
    EXPECT_TRUE(trail_.Points().empty());
    EXPECT_EQ(trail_.ClearCount(), 1);

    trail_.emitting = false;
    transform_.SetPosition({100.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(trail_.Points().empty()) << "no new points while not emitting";
}

}  // namespace
}  // namespace engine::test
