// The crowd of one nav mesh, driven directly (no engine): growing its capacity, skipping avoidance for agents that
// stand still and skipping the step of a crowd at rest must leave every agent's motion exactly as it would have been.
//
// The arena: a 20 x 20 floor (top at y = 0, x and z in [-10, 10]) with a 4 x 4 solid crate in the middle (x and z in
// [-2, 2]); the mesh keeps 0.7 m from every border.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

const NavMeshData& ArenaMesh() {
    static const std::unique_ptr<NavMeshData> mesh = [] {
        NavMeshGeometry g;
        g.AddBox(Mat4(1.0f), {0, -0.5f, 0}, {20, 1, 20}, NavMeshArea::Walkable);
        g.AddBox(Mat4(1.0f), {0, 1, 0}, {4, 2, 4}, NavMeshArea::NotWalkable);
        return NavMeshData::Bake(g, {}, "arena");
    }();
    return *mesh;
}

/// An agent of the crowd on its way to `target` (or standing, with no target), avoiding the others.
int AddAgent(NavCrowd& crowd, Vec3 at, const Vec3* target) {
    const int index = crowd.Add(at, 0.5f, 2.0f);
    if (index < 0) return index;
    dtCrowdAgentParams params = crowd.Agent(index)->params;
    params.updateFlags = kSteering | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 4;
    crowd.Detour().updateAgentParameters(index, &params);
    if (target) {
        Vec3 nearest;
        const uint32_t ref = ArenaMesh().FindNearest(*target, {1, 2, 1}, 1.0f, -1, nearest);
        crowd.Detour().requestMoveTarget(index, ref, &nearest.x);
    }
    return index;
}

/// Where every agent of the crowd is and how fast it goes, to compare two crowds bit for bit.
std::vector<std::array<float, 6>> Motion(NavCrowd& crowd, int agents) {
    std::vector<std::array<float, 6>> out;
    for (int i = 0; i < agents; ++i) {
        const dtCrowdAgent& a = *crowd.Agent(i);
        out.push_back({a.npos[0], a.npos[1], a.npos[2], a.vel[0], a.vel[1], a.vel[2]});
    }
    return out;
}

TEST(NavCrowdTest, GrowingMidWalkKeepsEverySlotAndEveryAgentsMotion) {
    NavCrowd kept(ArenaMesh()), grown(ArenaMesh());
    // A full crowd of agents crossing the arena in both directions, around the crate and through each other.
    const int count = 16;
    for (NavCrowd* crowd : {&kept, &grown}) {
        for (int i = 0; i < count; ++i) {
            const float z = -8.0f + static_cast<float>(i);
            const Vec3 from{i % 2 ? 8.0f : -8.0f, 0, z}, to{i % 2 ? -8.0f : 8.0f, 0, -z};
            ASSERT_EQ(AddAgent(*crowd, from, &to), i);
        }
        ASSERT_EQ(crowd->Capacity(), count) << "grown from " << NavCrowd::kInitialCapacity << " slots, and full";
    }
    for (int frame = 0; frame < 60; ++frame) {
        kept.Update(kFrame);
        grown.Update(kFrame);
    }
    // One more agent finds the crowd full: it grows, and the newcomer leaves again at once.
    const int extra = grown.Add({0, 0, 8}, 0.5f, 2.0f);
    EXPECT_EQ(extra, count);
    EXPECT_EQ(grown.Capacity(), 2 * count);
    grown.Remove(extra);
    ASSERT_EQ(Motion(grown, count), Motion(kept, count));
    for (int frame = 0; frame < 300; ++frame) {
        kept.Update(kFrame);
        grown.Update(kFrame);
        ASSERT_EQ(Motion(grown, count), Motion(kept, count)) << "frame " << frame;
    }
    EXPECT_GT(std::fabs(kept.Agent(0)->npos[0] - (-8.0f)), 10.0f) << "the agents did walk";
}

TEST(NavCrowdTest, TheCrowdGrowsToItsLimitAndThenRefusesAgents) {
    NavCrowd crowd(ArenaMesh());
    for (int i = 0; i < NavCrowd::kMaxAgents; ++i) {
        const int row = i / 16, column = i % 16;
        const Vec3 at{-8.0f + static_cast<float>(column), 0, -8.0f + static_cast<float>(row)};
        ASSERT_EQ(crowd.Add(at, 0.5f, 2.0f), i);
    }
    EXPECT_EQ(crowd.Capacity(), NavCrowd::kMaxAgents);
    EXPECT_EQ(crowd.Add({0, 0, 8}, 0.5f, 2.0f), -1);
    crowd.Remove(100);
    EXPECT_EQ(crowd.Add({0, 0, 8}, 0.5f, 2.0f), 100) << "a freed slot is used again";
    EXPECT_EQ(crowd.ActiveCount(), NavCrowd::kMaxAgents);
}

TEST(NavCrowdTest, AgentsThatStandStillMoveTheSameWithoutSamplingAvoidance) {
    // In both crowds: a walker passes close by an agent that never had a target, next to the crate's wall; a second
    // walker stops (top speed 0) on its way, then walks on past an agent that arrived (its target dropped) before. One
    // crowd samples avoidance for everyone, the other skips it wherever it changes nothing.
    NavCrowd always(ArenaMesh()), skipping(ArenaMesh());
    const Vec3 east{8, 0, 3}, farEast{8, 0, -3}, spot{5, 0, -3};
    for (NavCrowd* crowd : {&always, &skipping}) {
        ASSERT_EQ(AddAgent(*crowd, {-8, 0, 3}, &east), 0);
        ASSERT_EQ(AddAgent(*crowd, {0, 0, 2.9f}, nullptr), 1);
        ASSERT_EQ(AddAgent(*crowd, {-8, 0, -3}, &farEast), 2);
        ASSERT_EQ(AddAgent(*crowd, {5, 0, -6}, &spot), 3);
    }
    int skipped = 0;
    int standersNeighbours = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const bool stopped = frame >= 90 && frame < 180;
        if (frame == 100)
            for (NavCrowd* crowd : {&always, &skipping}) crowd->Detour().resetMoveTarget(3);
        for (NavCrowd* crowd : {&always, &skipping})
            for (int i = 0; i < 4; ++i) {
                dtCrowdAgentParams params = crowd->Agent(i)->params;
                params.maxSpeed = i == 2 && stopped ? 0.0f : 3.5f;
                params.updateFlags = kSteering | DT_CROWD_OBSTACLE_AVOIDANCE;
                if (crowd == &skipping && NavCrowd::AvoidanceChangesNothing(*crowd->Agent(i), params.maxSpeed)) {
                    params.updateFlags = kSteering;
                    ++skipped;
                }
                crowd->Detour().updateAgentParameters(i, &params);
            }
        always.Update(kFrame);
        skipping.Update(kFrame);
        ASSERT_EQ(Motion(skipping, 4), Motion(always, 4)) << "frame " << frame;
        standersNeighbours = std::max(standersNeighbours, always.Agent(1)->nneis);
    }
    EXPECT_GE(skipped, 600 + 80) << "the agent without a target all along, and the stopped walker while it stood";
    EXPECT_GT(standersNeighbours, 0) << "the first walker came within reach of the agent by the wall";
    EXPECT_LT(std::hypot(always.Agent(2)->npos[0] - 8.0f, always.Agent(2)->npos[2] + 3.0f), 0.5f)
        << "the stopped walker walked on to its target";
}

TEST(NavCrowdTest, ACrowdAtRestSkipsItsStepAndMovesAsIfItHadStepped) {
    // The same agents in both crowds; `stepped` always runs the Detour step. One agent stands in the open, one by the
    // crate's wall until it is pushed against the wall (onto the mesh's edge), and one sets off later to stop by the
    // first.
    NavCrowd stepped(ArenaMesh()), resting(ArenaMesh());
    const Vec3 byTheFirst{-5, 0, -6};
    for (NavCrowd* crowd : {&stepped, &resting}) {
        ASSERT_EQ(AddAgent(*crowd, {-6, 0, -6}, nullptr), 0);
        ASSERT_EQ(AddAgent(*crowd, {0, 0, 3.2f}, nullptr), 1);
        ASSERT_EQ(AddAgent(*crowd, {6, 0, 6}, nullptr), 2);
    }
    for (int frame = 0; frame < 600; ++frame) {
        for (NavCrowd* crowd : {&stepped, &resting}) {
            if (frame == 30) {
                dtCrowdAgent& pushed = *crowd->Agent(1);
                const Vec3 into{0, 0, 2};
                pushed.corridor.movePosition(&into.x, ArenaMesh().Query(), crowd->Detour().getFilter(0));
                dtVcopy(pushed.npos, pushed.corridor.getPos());
            }
            if (frame == 120) {
                Vec3 nearest;
                const uint32_t ref = ArenaMesh().FindNearest(byTheFirst, {1, 2, 1}, 1.0f, -1, nearest);
                crowd->Detour().requestMoveTarget(2, ref, &nearest.x);
            }
        }
        stepped.Detour().update(kFrame, nullptr);
        resting.Update(kFrame);
        ASSERT_EQ(Motion(resting, 3), Motion(stepped, 3)) << "frame " << frame;
    }
    EXPECT_GT(resting.StepsSkipped(), 100u) << "everyone stood until the third agent set off";
    EXPECT_LT(std::fabs(stepped.Agent(1)->npos[2] - 2.7f), 0.1f) << "the second agent stands against the wall";
    EXPECT_LT(std::hypot(stepped.Agent(2)->npos[0] + 5.0f, stepped.Agent(2)->npos[2] + 6.0f), 0.5f);
}

}  // namespace
}  // namespace engine
