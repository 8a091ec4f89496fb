// Bake and queries of one nav mesh, without an engine.
//
// The arena: a 20 x 20 floor (top at y = 0, x and z in [-10, 10]) with a 4 x 4 solid obstacle in the middle
// (x and z in [-2, 2], 2 high) and a 4 x 4 island beyond a gap (x in [14, 18]). Agent radius 0.5 on 0.2 m cells: the
// mesh keeps 0.7 m from every border (the radius rounded up to whole cells, plus the half cell a face cuts).

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {
namespace {

constexpr float kCell = 0.2f;

NavMeshGeometry Arena() {
    NavMeshGeometry g;
    g.AddBox(Mat4(1.0f), {0, -0.5f, 0}, {20, 1, 20}, NavMeshArea::Walkable);
    g.AddBox(Mat4(1.0f), {0, 1, 0}, {4, 2, 4}, NavMeshArea::NotWalkable);
    g.AddBox(Mat4(1.0f), {16, -0.5f, 0}, {4, 1, 4}, NavMeshArea::Walkable);
    return g;
}

const NavMeshData& ArenaMesh() {
    static const std::unique_ptr<NavMeshData> mesh = NavMeshData::Bake(Arena(), {}, "arena");
    return *mesh;
}

/// Horizontal distance from `p` to a square footprint of half size `half` at the origin (0 inside).
float DistanceToObstacle(Vec3 p, float half = 2.0f) {
    const float dx = std::max(std::fabs(p.x) - half, 0.0f);
    const float dz = std::max(std::fabs(p.z) - half, 0.0f);
    return std::hypot(dx, dz);
}

float Horizontal(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(NavMeshDataTest, PathAroundAnObstacleIsCompleteAndKeepsClearOfIt) {
    NavMeshPath path;
    const Vec3 from{-6, 0, 0.5f}, to{6, 0, -0.5f};
    ASSERT_TRUE(ArenaMesh().CalculatePath(from, to, -1, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    const auto& corners = path.Corners();
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the obstacle";
    EXPECT_LT(Horizontal(corners.front(), from), 1e-3f);
    EXPECT_LT(Horizontal(corners.back(), to), 1e-3f);
    // Every stretch between corners keeps about the agent radius from the obstacle (contour simplification may
    // shave up to one cell off the 0.6 m border).
    for (size_t i = 1; i < corners.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            const Vec3 p = math::Lerp(corners[i - 1], corners[i], k / 20.0f);
            EXPECT_GT(DistanceToObstacle(p), 0.5f - kCell) << "stretch " << i << " at " << k;
        }
    EXPECT_GT(path.Length(), 12.0f);
}

struct PathCase {
    const char* name;
    Vec3 from, to;
    bool found;
    NavMeshPathStatus status;
};

class PathStatusTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathStatusTest, StatusAndCorners) {
    const PathCase& c = GetParam();
    NavMeshPath path;
    EXPECT_EQ(ArenaMesh().CalculatePath(c.from, c.to, -1, path), c.found);
    EXPECT_EQ(path.Status(), c.status);
    EXPECT_EQ(path.Corners().empty(), c.status == NavMeshPathStatus::Invalid);
}

INSTANTIATE_TEST_SUITE_P(
    NavMeshDataTest, PathStatusTest,
    ::testing::Values(PathCase{"OnTheSameFloor", {-6, 0, -6}, {6, 0, 6}, true, NavMeshPathStatus::Complete},
                      PathCase{"ToTheIsland", {-6, 0, 0}, {16, 0, 0}, true, NavMeshPathStatus::Partial},
                      PathCase{"ToJustOffTheBorder", {0, 0, 6}, {9.9f, 0, 6}, true, NavMeshPathStatus::Partial},
                      PathCase{"ToFarAway", {-6, 0, 0}, {50, 0, 50}, false, NavMeshPathStatus::Invalid},
                      PathCase{"FromFarAway", {50, 0, 50}, {-6, 0, 0}, false, NavMeshPathStatus::Invalid},
                      PathCase{"OntoTheObstacle", {-6, 0, 0}, {0, 2, 0}, false, NavMeshPathStatus::Invalid}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(NavMeshDataTest, PartialPathEndsAtTheReachablePointNearestTheTarget) {
    NavMeshPath path;
    ASSERT_TRUE(ArenaMesh().CalculatePath({-6, 0, 0}, {16, 0, 0}, -1, path));
    const Vec3 end = path.Corners().back();
    EXPECT_NEAR(end.x, 10.0f - 0.7f, 0.05f) << "the main floor's eastern rim";
    EXPECT_LT(std::fabs(end.z), 2.0f) << "facing the island (Detour picks the nearest polygon, not the nearest point)";
}

struct SampleCase {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;  // x and z; y is checked to lie at most one cell under the ground
};

class SampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleTest, FindsThePointOrFails) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(ArenaMesh().SamplePosition(c.point, hit, c.maxDistance, -1), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) {
        EXPECT_EQ(hit.position, Vec3(0.0f));
        EXPECT_EQ(hit.distance, math::Infinity);
        return;
    }
    EXPECT_NEAR(hit.position.x, c.expected.x, kCell + 0.01f);
    EXPECT_NEAR(hit.position.z, c.expected.z, kCell + 0.01f);
    EXPECT_LE(hit.position.y, 0.0f) << "never above the ground";
    EXPECT_GE(hit.position.y, -kCell);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(hit.distance, math::Distance(hit.position, c.point), 1e-4f);
    EXPECT_EQ(hit.mask, 1) << "walkable";
}

INSTANTIATE_TEST_SUITE_P(
    NavMeshDataTest, SampleTest,
    ::testing::Values(SampleCase{"OnTheFloor", {3, 0, 3}, 0.5f, true, {3, 0, 3}},
                      SampleCase{"AboveTheFloor", {3, 1.5f, 3}, 2.0f, true, {3, 0, 3}},
                      SampleCase{"TooHighAboveTheFloor", {3, 1.5f, 3}, 1.0f, false, {}},
                      SampleCase{"BesideTheRim", {11, 0, 5}, 2.0f, true, {9.3f, 0, 5}},
                      SampleCase{"TooFarBesideTheRim", {11, 0, 5}, 1.0f, false, {}},
                      SampleCase{"OnTheObstacleTop", {0, 2.2f, 0}, 1.0f, false, {}},
                      SampleCase{"OnTheIsland", {16, 0, 0.5f}, 0.5f, true, {16, 0, 0.5f}},
                      // Just inside the mesh's bounds at their minimum corner, where Detour's BV tree of this
                      // version reports polygon 0: nothing walkable is within reach there.
                      SampleCase{"AtTheBoundsCorner", {-10.15f, -1.0f, -10.15f}, 0.1f, false, {}},
                      SampleCase{"FarAway", {100, 0, 100}, 5.0f, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(NavMeshDataTest, ClosestEdgeFacesAwayFromTheObstacle) {
    NavMeshHit hit;
    ASSERT_TRUE(ArenaMesh().FindClosestEdge({3.4f, 0, 0.3f}, hit, -1));
    EXPECT_NEAR(hit.position.x, 2.7f, 0.05f);
    EXPECT_NEAR(hit.position.z, 0.3f, 0.05f);
    EXPECT_NEAR(hit.distance, 0.7f, 0.05f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-6f);
    // A point standing on the edge still gets the edge's own normal.
    NavMeshHit onEdge;
    ASSERT_TRUE(ArenaMesh().FindClosestEdge(hit.position, onEdge, -1));
    EXPECT_NEAR(onEdge.distance, 0.0f, 1e-3f);
    EXPECT_NEAR(onEdge.normal.x, 1.0f, 1e-3f);

    NavMeshHit off;
    EXPECT_FALSE(ArenaMesh().FindClosestEdge({50, 0, 50}, off, -1));
    EXPECT_FALSE(off.hit);
}

TEST(NavMeshDataTest, RaycastStopsAtTheObstacleAndPassesBesideIt) {
    NavMeshHit hit;
    EXPECT_TRUE(ArenaMesh().Raycast({-6, 0, 0}, {6, 0, 0}, hit, -1));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -2.7f, 0.05f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    NavMeshHit clear;
    EXPECT_FALSE(ArenaMesh().Raycast({-6, 0, 5}, {6, 0, 5}, clear, -1));
    EXPECT_FALSE(clear.hit);
    EXPECT_NEAR(clear.position.x, 6.0f, 1e-3f);
}

TEST(NavMeshDataTest, OnlyUpwardFacingTrianglesAreWalkable) {
    // Winding decides the side: the same floor wound the other way bakes nothing, silently in Recast.
    LogCapture log;
    NavMeshGeometry down;
    down.AddTriangle({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, NavMeshArea::Walkable);
    down.AddTriangle({-5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, NavMeshArea::Walkable);
    EXPECT_EQ(NavMeshData::Bake(down, {}, "down"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nav mesh \"down\": nothing walkable is left"));

    NavMeshGeometry up;
    up.AddTriangle({-5, 0, -5}, {5, 0, 5}, {5, 0, -5}, NavMeshArea::Walkable);
    up.AddTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, NavMeshArea::Walkable);
    const auto mesh = NavMeshData::Bake(up, {}, "up");
    ASSERT_NE(mesh, nullptr);
    NavMeshHit hit;
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, hit, 0.5f, -1));
}

TEST(NavMeshDataTest, ALowObstacleStillCarves) {
    // 0.3 m is below the 0.4 m climb: rasterised alone it would merge with the floor and stay walkable.
    NavMeshGeometry g;
    g.AddBox(Mat4(1.0f), {0, -0.5f, 0}, {20, 1, 20}, NavMeshArea::Walkable);
    g.AddBox(Mat4(1.0f), {0, 0.15f, 0}, {2, 0.3f, 2}, NavMeshArea::NotWalkable);
    const auto mesh = NavMeshData::Bake(g, {}, "curb");
    ASSERT_NE(mesh, nullptr);
    NavMeshHit hit;
    EXPECT_FALSE(mesh->SamplePosition({0, 0.3f, 0}, hit, 1.0f, -1));
    EXPECT_TRUE(mesh->SamplePosition({0, 0.3f, 0}, hit, 2.0f, -1));
    EXPECT_GE(DistanceToObstacle(hit.position, 1.0f), 0.5f - kCell) << "outside the curb by about the radius";
}

struct RampCase {
    float degrees;
    bool walkable;
};

class RampTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampTest, SlopeLimitHoldsForRotatedBoxes) {
    // A thin 8 m board tilted about z, lying on its own; the default slope limit is 45 degrees.
    const RampCase& c = GetParam();
    const Mat4 pose = glm::rotate(Mat4(1.0f), c.degrees * math::Deg2Rad, Vec3(0, 0, 1));
    NavMeshGeometry g;
    g.AddBox(pose, {0, -0.05f, 0}, {8, 0.1f, 6}, NavMeshArea::Walkable);
    const auto mesh = NavMeshData::Bake(g, {}, "ramp");
    EXPECT_EQ(mesh != nullptr, c.walkable);
    if (!mesh) return;
    // Halfway up the board's rising half: x = 1.5 along the board.
    const float t = c.degrees * math::Deg2Rad;
    const Vec3 onBoard{1.5f * std::cos(t), 1.5f * std::sin(t), 0.0f};
    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition(onBoard, hit, 0.5f, -1));
    EXPECT_NEAR(hit.position.y, onBoard.y, 2 * kCell);
}

INSTANTIATE_TEST_SUITE_P(NavMeshDataTest, RampTest, ::testing::Values(RampCase{20, true}, RampCase{60, false}),
                         [](const auto& param) { return std::to_string(static_cast<int>(param.param.degrees)); });

TEST(NavMeshDataTest, AreaMasksChooseTheGroundAPathMayUse) {
    // Two floors joined by a Jump strip: only the every-area mask crosses it.
    NavMeshGeometry g;
    g.AddBox(Mat4(1.0f), {-6, -0.5f, 0}, {8, 1, 8}, NavMeshArea::Walkable);
    g.AddBox(Mat4(1.0f), {0, -0.5f, 0}, {4, 1, 8}, NavMeshArea::Jump);
    g.AddBox(Mat4(1.0f), {6, -0.5f, 0}, {8, 1, 8}, NavMeshArea::Walkable);
    const auto mesh = NavMeshData::Bake(g, {}, "areas");
    ASSERT_NE(mesh, nullptr);
    NavMeshPath all, walkable;
    ASSERT_TRUE(mesh->CalculatePath({-6, 0, 0}, {6, 0, 0}, -1, all));
    EXPECT_EQ(all.Status(), NavMeshPathStatus::Complete);
    EXPECT_TRUE(mesh->CalculatePath({-6, 0, 0}, {6, 0, 0}, 1, walkable));
    EXPECT_EQ(walkable.Status(), NavMeshPathStatus::Partial);
    EXPECT_LT(walkable.Corners().back().x, -1.0f);

    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition({0, 0, 0}, hit, 0.5f, -1));
    EXPECT_EQ(hit.mask, 1 << static_cast<int>(NavMeshArea::Jump));
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, hit, 0.5f, 1));
}

TEST(NavMeshDataTest, SettingsOutOfRangeAreClampedWithAWarning) {
    LogCapture log;
    NavMeshBuildSettings settings;
    settings.agentSlope = 120.0f;
    settings.cellHeight = 0.0f;
    const auto mesh = NavMeshData::Bake(Arena(), settings, "odd");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nav mesh \"odd\": agentSlope 120 is outside [0, 89]; using 89"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nav mesh \"odd\": cellHeight 0 is outside [0.02, 2]; using 0.02"));
    EXPECT_EQ(mesh->Settings().agentSlope, 89.0f);
}

TEST(NavMeshDataTest, NothingToBakeGivesNoMesh) {
    LogCapture log;
    EXPECT_EQ(NavMeshData::Bake(NavMeshGeometry{}, {}, "empty"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nav mesh \"empty\": nothing to bake"));
}

TEST(NavMeshDataTest, BakingAnInputAgainReusesItsTileAsANewMesh) {
    NavMeshData::ClearBakeCache();
    const uint64_t hits = NavMeshData::BakeCacheHits();
    const auto first = NavMeshData::Bake(Arena(), {}, "first");
    const auto again = NavMeshData::Bake(Arena(), {}, "again");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(NavMeshData::BakeCacheHits(), hits + 1);
    EXPECT_NE(again->Serial(), first->Serial());
    EXPECT_EQ(again->PolygonCount(), first->PolygonCount());
    EXPECT_EQ(again->BoundsMin(), first->BoundsMin());
    EXPECT_EQ(again->BoundsMax(), first->BoundsMax());
    // The copy answers as the original, and outlives it.
    NavMeshPath a;
    NavMeshPath b;
    ASSERT_TRUE(first->CalculatePath({-6, 0, -6}, {6, 0, 6}, -1, a));
    ASSERT_TRUE(again->CalculatePath({-6, 0, -6}, {6, 0, 6}, -1, b));
    EXPECT_EQ(a.Corners(), b.Corners());

    // Any change of the input bakes anew: a moved box, other settings.
    NavMeshGeometry moved = Arena();
    moved.AddBox(Mat4(1.0f), {6, 0.5f, 6}, {1, 1, 1}, NavMeshArea::NotWalkable);
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.8f;
    const auto other = NavMeshData::Bake(moved, {}, "moved");
    const auto fat = NavMeshData::Bake(Arena(), wider, "wider");
    EXPECT_EQ(NavMeshData::BakeCacheHits(), hits + 1);
    ASSERT_NE(fat, nullptr);
    NavMeshHit hit;
    // 0.8 m radius on 0.2 m cells keeps the mesh 0.9 m from the obstacle (x in [-2, 2]).
    ASSERT_TRUE(fat->SamplePosition({2.75f, 0, 0}, hit, 1.0f, -1));
    EXPECT_GE(hit.position.x, 2.85f);
}

}  // namespace
}  // namespace engine
