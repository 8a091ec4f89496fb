// A fighter in the shipped arena sent to a distraction it cannot walk to: it checks what it can, finishes within a
// bounded time and goes back to what it was doing, whether the point is walled in or beyond the arena's edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/fighters/DistractedStateBehaviour.h"
#include "tests/game/fighters/scenario/FighterArenaFixture.h"

namespace game::scenario {
namespace {

/// The team half's open ground west of the last cover column, clear of every cover.
constexpr engine::Vec3 kPen{-26.0f, 0.0f, -8.0f};
/// The arena's cover layer, which the fighters' vision and strafes already treat as walls.
constexpr int kCoverLayer = 11;

class FighterDistractionScenarioTest : public FighterArenaFixture {
protected:
    /// Four walls, carved out of the nav mesh, around `centre`: the ground inside is an island no fighter reaches.
    void WallIn(engine::Vec3 centre) {
        constexpr float half = 2.0f;
        constexpr float thick = 0.6f;
        const struct {
            engine::Vec3 offset;
            engine::Vec3 size;
        } walls[] = {{{half, 1.0f, 0.0f}, {thick, 2.0f, 2 * half + thick}},
                     {{-half, 1.0f, 0.0f}, {thick, 2.0f, 2 * half + thick}},
                     {{0.0f, 1.0f, half}, {2 * half + thick, 2.0f, thick}},
                     {{0.0f, 1.0f, -half}, {2 * half + thick, 2.0f, thick}}};
        engine::Scene* arena = engine().Scenes().Active();
        ASSERT_TRUE(arena);
        for (const auto& wall : walls) {
            auto box = engine().NewDetachedObject("Pen wall");
            box->SetLayer(kCoverLayer);
            box->GetTransform().SetPosition(centre + wall.offset);
            box->AddComponent<engine::BoxCollider>()->size = wall.size;
            auto* carve = box->AddComponent<engine::NavMeshBox>();
            carve->size = wall.size;
            carve->area = engine::NavMeshArea::NotWalkable;
            engine().Adopt(std::move(box), *arena, nullptr);
        }
        ASSERT_TRUE(engine::NavigationSystem::Current()->Rebake(*arena));
    }
};

struct UnreachableCase {
    const char* name;
    bool walledIn;
    engine::Vec3 point;
};

class FighterDistractionUnreachable : public FighterDistractionScenarioTest,
                                      public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(FighterDistractionUnreachable, TheFighterFinishesItsDistractionInBoundedTimeAndReturnsToAlert) {
    if (const std::string missing = Missing({"DistractedStateBehaviour", "AlertStateBehaviour"}); !missing.empty())
        GTEST_SKIP() << missing << " is not registered yet: nothing handles a distraction";
    const UnreachableCase& c = GetParam();
    if (c.walledIn) WallIn(c.point);
    TovekAI& ai = Place("fighter_team_1", {-26.0f, 0.0f, 6.0f}, 180.0f);
    Step(3);
    ASSERT_EQ(ai.state, TovekAI::State::alert);

    ai.Distract(c.point);
    ASSERT_EQ(ai.state, TovekAI::State::distracted) << "the distraction was refused";
    EXPECT_EQ(ai.previousState, TovekAI::State::alert);
    auto* distracted = ai.Object().GetComponent<DistractedStateBehaviour>();
    ASSERT_TRUE(distracted);
    bool sawUnreachable = false;
    float nearest = 1e9f;
    engine::Vec3 checked{0.0f};
    auto done = [&] {
        if (ai.state != TovekAI::State::distracted) return true;
        sawUnreachable = sawUnreachable || !ai.isPathReachable;
        checked = distracted->DistractionPoint();
        const engine::Vec3 at = ai.GetTransform().Position();
        nearest = std::min(nearest, engine::math::Magnitude(engine::Vec3(at.x - checked.x, 0.0f, at.z - checked.z)));
        return false;
    };
    // React, turn, wait, walk as far as it can, check for the behaviour's timeToCheck: well under 30 s.
    EXPECT_TRUE(RunUntil(done, 30.0)) << "the fighter hung in its distraction at " << ai.GetTransform().Position().x
                                      << ", " << ai.GetTransform().Position().z;
    EXPECT_EQ(ai.state, TovekAI::State::alert);
    if (c.walledIn) {
        // No path in: it checks the point from where it stands.
        EXPECT_TRUE(sawUnreachable);
        EXPECT_GT(nearest, 2.0f) << "the fighter got through the walls";
    } else {
        // The point is taken to the nearest ground, which the fighter walks to and checks.
        EXPECT_GE(checked.x, -32.0f) << "the distraction point was left off the ground";
        EXPECT_LT(nearest, 1.0f) << "the fighter never reached the edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Points, FighterDistractionUnreachable,
                         ::testing::Values(UnreachableCase{"WalledIn", true, kPen},
                                           UnreachableCase{"BeyondTheArenasEdge", false, {-34.5f, 0.0f, -8.0f}}),
                         [](const ::testing::TestParamInfo<UnreachableCase>& param) { return param.param.name; });

}  // namespace
}  // namespace game::scenario
