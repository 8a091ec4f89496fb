// Agents and the NavMesh queries in a running engine, on small inline scenes.
//
// The arena scene: a 20 x 20 floor (top at y = 0) under a surface, a 4 x 4 crate in the middle that is not under the
// surface (NotWalkable boxes carve wherever they are), a 4 x 4 island beyond a gap at x = 14..18, and one agent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/common/EngineFixture.h"

namespace engine {
namespace {

// The scene as JSON text. `agentFields` is pasted straight after the agent's type, so it must
// start with a comma, as in `, "stoppingDistance": 0.5`; empty text leaves the defaults. `agentAt`
// is the Walker's position before the agent is put on the mesh.
std::string ArenaScene(const std::string& agentFields = "", Vec3 agentAt = {-6, 0, 0}) {
    return R"({"objects": [
      {"name": "Ground", "components": [{"type": "NavMeshSurface"}], "children": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]},
        {"name": "Island", "transform": {"position": [16, -0.5, 0]},
         "components": [{"type": "NavMeshBox", "size": [4, 1, 4]}]}]},
      {"name": "Crate", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "NavMeshBox", "size": [4, 2, 4], "area": "NotWalkable"}]},
      {"name": "Walker", "transform": {"position": [)" +
           std::to_string(agentAt.x) + ", " + std::to_string(agentAt.y) + ", " + std::to_string(agentAt.z) +
           R"(]}, "components": [{"type": "NavMeshAgent")" + agentFields + R"(}]}
    ]})";
}

// Horizontal distance from `p` to the crate's square footprint, which reaches 2 m from the origin
// on each axis. What lies beyond 2 m counts per axis: (5, 0, 6) gives hypot(3, 4) = 5. Any point
// within the footprint gives 0, at whatever height.
float DistanceToCrate(Vec3 p) {
    return std::hypot(std::max(std::fabs(p.x) - 2.0f, 0.0f), std::max(std::fabs(p.z) - 2.0f, 0.0f));
}

// Leaves out y, because an agent's height on the mesh need not equal the height of the target it
// was given.
float Horizontal(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavMeshAgentTest : public test::EngineFixture {
protected:
    // Runs before any test body, so the nav component types are known when LoadScene or
    // AddComponent needs them.
    NavMeshAgentTest() { RegisterNavComponents(engine().Registry()); }

    NavMeshAgent& Walker() { return Get<NavMeshAgent>("/Walker"); }
    Vec3 WalkerPosition() { return Object("/Walker").GetTransform().Position(); }

    /// Steps frames until the agent's remaining distance is within its stopping distance; false after `seconds`.
    bool WalkUntilArrived(NavMeshAgent& agent, double seconds, float* closestToCrate = nullptr) {
        // Counts a step as 1/60 s, so 10 seconds are 600 frames at most.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Step();
            // Only ever lowers the value, so the caller starts it at infinity and gets the closest
            // approach over all frames.
            if (closestToCrate)
                *closestToCrate = std::min(*closestToCrate, DistanceToCrate(agent.GetTransform().Position()));
            // Being near enough is not sufficient: an agent may still be braking inside its
            // stopping distance. An agent off the mesh reports zero for both, and would count as
            // arrived at once, so callers first assert that SetDestination succeeded.
            if (agent.RemainingDistance() <= agent.stoppingDistance && agent.Velocity() == Vec3(0.0f)) return true;
        }
        return false;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheCrateAndArrivesWithinItsStoppingDistance) {
    LoadScene(ArenaScene(R"(, "stoppingDistance": 0.5)"));
    NavMeshAgent& agent = Walker();
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_LE(WalkerPosition().y, 0.0f) << "snapped onto the surface";

    const Vec3 target{6, 0, 0};
    // The path is there when the call returns, with no frame in between: the checks below see it
    // complete and not pending.
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    const float initial = agent.RemainingDistance();
    // The straight line from x = -6 to x = 6 is 12 m and runs through the crate, so a longer
    // distance shows that the detour is already counted.
    EXPECT_GT(initial, 12.0f) << "the way round the crate, at once";
    EXPECT_EQ(agent.Destination(), target);

    Step(30);
    EXPECT_GT(math::Magnitude(agent.Velocity()), 1.0f);
    EXPECT_LE(math::Magnitude(agent.Velocity()), agent.speed + 1e-3f);
    EXPECT_LT(agent.RemainingDistance(), initial - 0.5f);

    float closest = math::Infinity;
    ASSERT_TRUE(WalkUntilArrived(agent, 10.0, &closest));
    // The mesh ends about 0.7 m from the crate, so 0.3 m leaves room for small deviations but not
    // for touching it.
    EXPECT_GT(closest, 0.3f) << "never through the crate";
    EXPECT_LE(agent.RemainingDistance(), 0.5f);
    EXPECT_LE(Horizontal(WalkerPosition(), target), 0.5f + 0.01f);
    EXPECT_TRUE(agent.HasPath()) << "an arrived agent keeps its path";

    // Compared exactly half a second later: an arrived agent must not creep or jitter, even though
    // it still has its path.
    const Vec3 rest = WalkerPosition();
    Step(30);
    EXPECT_EQ(WalkerPosition(), rest);
}

TEST_F(NavMeshAgentTest, WithoutStoppingDistanceItEndsExactlyOnTheTargetFacingItsWay) {
    LoadScene(ArenaScene(R"(, "angularSpeed": 720)", {-6, 0, 5}));
    NavMeshAgent& agent = Walker();
    // At z = 5 the way is clear of the crate, which ends at z = 2, so the agent walks straight
    // along +x, a yaw of 90 degrees.
    ASSERT_TRUE(agent.SetDestination({6, 0, 5}));
    ASSERT_TRUE(WalkUntilArrived(agent, 10.0));
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_LT(Horizontal(WalkerPosition(), {6, 0, 5}), 1e-3f);
    // Detour's avoidance picks from sampled directions, so the last step may lean a few degrees.
    EXPECT_NEAR(Object("/Walker").GetTransform().EulerAngles().y, 90.0f, 6.0f) << "turned towards +x";
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationGivesAPartialPathToTheNearestBorder) {
    LoadScene(ArenaScene());
    NavMeshAgent& agent = Walker();
    // The island is cut off by the gap from x = 10 to x = 14. SetDestination still succeeds; only
    // the path status tells that the target can't be reached.
    ASSERT_TRUE(agent.SetDestination({16, 0, 0}));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    ASSERT_TRUE(WalkUntilArrived(agent, 12.0));
    // The floor ends at x = 10 and the mesh keeps 0.7 m from the rim, which gives 9.3.
    EXPECT_NEAR(WalkerPosition().x, 9.3f, 0.1f);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
}

TEST_F(NavMeshAgentTest, StopHaltsWithThePathKeptAndResumeWalksOn) {
    LoadScene(ArenaScene(R"(, "stoppingDistance": 0.2)", {-6, 0, 5}));
    NavMeshAgent& agent = Walker();
    ASSERT_TRUE(agent.SetDestination({6, 0, 5}));
    // Two thirds of a second at no more than 3.5 m/s covers under 2.4 m of the 12 m, so the stop
    // comes in mid-walk.
    Step(40);
    agent.Stop();
    Step(60);  // brakes at 8 m/s2 from 3.5 m/s well within a second
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_TRUE(agent.HasPath());
    const Vec3 stopped = WalkerPosition();
    const float left = agent.RemainingDistance();
    Step(30);
    EXPECT_EQ(WalkerPosition(), stopped);
    EXPECT_NEAR(agent.RemainingDistance(), left, 1e-4f);
    EXPECT_GT(left, 3.0f);

    // No new SetDestination is needed: the kept path is taken up again from where the agent
    // stands.
    agent.Resume();
    ASSERT_TRUE(WalkUntilArrived(agent, 10.0));
    EXPECT_LE(Horizontal(WalkerPosition(), {6, 0, 5}), 0.21f);
}

TEST_F(NavMeshAgentTest, NothingMovesAtTimeScaleZero) {
    LoadScene(ArenaScene());
    NavMeshAgent& agent = Walker();
    ASSERT_TRUE(agent.SetDestination({6, 0, 5}));
    // Gets the agent moving first, so that the zero time scale has to freeze a walk in progress.
    Step(10);
    Time::SetTimeScale(0.0f);
    const Vec3 frozen = WalkerPosition();
    Step(60);
    EXPECT_EQ(WalkerPosition(), frozen);
    Time::SetTimeScale(1.0f);
    // The walk goes on by itself once time runs again, without a new destination.
    Step(10);
    EXPECT_NE(WalkerPosition(), frozen);
}

// The parameter is the agent's updatePosition: whether the object follows the agent or stays where
// it is.
class ManualMoveTest : public NavMeshAgentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ManualMoveTest, MovesSlideOverTheMeshAndNeverLeaveIt) {
    const bool follow = GetParam();
    LoadScene(ArenaScene(std::string(R"(, "updatePosition": )") + (follow ? "true" : "false"), {6, 0, 0}));
    NavMeshAgent& agent = Walker();
    ASSERT_TRUE(agent.IsOnNavMesh());
    // Read after loading, so it already includes any snap onto the mesh.
    const Vec3 pivot = WalkerPosition();

    // Eastwards far past the floor's border, a frame at a time.
    for (int i = 0; i < 60; ++i) agent.Move({0.25f, 0, 0.01f});
    // The moves ask for 15 m from x = 6, and the mesh stops them at 10 - 0.7 = 9.3.
    EXPECT_NEAR(agent.NextPosition().x, 9.3f, 0.1f);
    EXPECT_LE(agent.NextPosition().y, 0.0f);
    // The same moves ask for 0.6 m along z. Keeping more than half of it shows that the border
    // removes only the part of a move that leads off the mesh.
    EXPECT_GT(agent.NextPosition().z, 0.3f) << "slid along the border";

    // Westwards into the crate: stopped by it, not through it.
    agent.SetNextPosition({3, 0, 0});
    // Asks for 10 m from x = 3, though the crate's face is at x = 2.
    for (int i = 0; i < 40; ++i) agent.Move({-0.25f, 0, 0});
    EXPECT_GT(DistanceToCrate(agent.NextPosition()), 0.3f);

    // NextPosition was read right after the moves, with no frame between; the object's own
    // position is compared after frames have run.
    Step(5);
    if (follow)
        EXPECT_LT(math::Distance(WalkerPosition(), agent.NextPosition()), 1e-4f);
    else
        EXPECT_EQ(WalkerPosition(), pivot) << "the object stays where its code puts it";
}

// Runs each ManualMoveTest twice, with false and true, and ends the test names in ObjectStays or
// ObjectFollows instead of an index.
INSTANTIATE_TEST_SUITE_P(NavMeshAgentTest, ManualMoveTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "ObjectFollows" : "ObjectStays"; });

TEST_F(NavMeshAgentTest, AnAgentInASceneWithoutAMeshWarnsAndStaysOff) {
    LoadScene(R"({"objects": [
      {"name": "Walker", "transform": {"position": [1, 0, 2]}, "components": [{"type": "NavMeshAgent"}]}]})");
    NavMeshAgent& agent = Walker();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "NavMeshAgent \"/Walker\": not close enough to a nav mesh at (1.00, 0.00, 2.00); it "
                             "stays off the mesh"));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "NavMeshAgent \"/Walker\": SetDestination needs an agent on a nav mesh"));
    // Has no effect off the mesh; the position check after ten frames covers this call and the
    // refused Warp.
    agent.Move({1, 0, 0});
    EXPECT_FALSE(agent.Warp({0, 0, 0}));
    EXPECT_FALSE(agent.HasPath());
    // Zero here means that there is no path, not that the agent arrived. Code that waits for
    // arrival has to look at HasPath or IsOnNavMesh too.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
    NavMeshPath path;
    EXPECT_FALSE(agent.CalculatePath({5, 0, 5}, path));
    Step(10);
    EXPECT_EQ(WalkerPosition(), Vec3(1, 0, 2));

    NavMeshHit hit;
    // Even a 10 m search finds nothing, and the log gives the reason: no mesh at all, rather than
    // none near the point.
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 2}, hit, 10.0f, NavMesh::AllAreas));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMesh: no nav mesh is baked in the loaded scenes"));
}

TEST_F(NavMeshAgentTest, WarpAndOutsideMovesPlaceTheAgentOrLeaveItWhereItWas) {
    LoadScene(ArenaScene());
    NavMeshAgent& agent = Walker();
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    // A warp needs no connection: the agent goes from the floor to the island, which no path
    // reaches. z = 1 is inside the island's walkable part, which ends 0.7 m short of its rim at z
    // = 2.
    ASSERT_TRUE(agent.Warp({16, 0, 1}));
    EXPECT_FALSE(agent.HasPath()) << "a warp drops the path";
    EXPECT_LT(Horizontal(WalkerPosition(), {16, 0, 1}), 1e-3f);

    // Far from every mesh. A refused warp changes nothing: the agent stays on the mesh at its old
    // place.
    EXPECT_FALSE(agent.Warp({40, 0, 40}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "NavMeshAgent \"/Walker\": Warp to (40.00, 0.00, 40.00) found no nav "
                             "mesh near; the agent stays where it was"));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(Horizontal(WalkerPosition(), {16, 0, 1}), 1e-3f);

    // Other code teleports the object: the agent goes with it and walks on from there.
    ASSERT_TRUE(agent.SetDestination({16, 0, -1}));
    // Moves the transform behind the agent's back; the agent takes over the new position during
    // the next step.
    Object("/Walker").GetTransform().SetPosition({-5, 0, -5});
    Step();
    EXPECT_LT(Horizontal(agent.NextPosition(), {-5, 0, -5}), 0.1f);
    // The destination on the island survives the teleport, but from the floor it can only be
    // approached.
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial) << "replanned from the floor: the island is apart";
}

TEST_F(NavMeshAgentTest, AgentsWalkingTowardsEachOtherKeepApart) {
    LoadScene(ArenaScene("", {-6, 0, 5}));
    SceneObject& other = engine().CreateObject("Other");
    // Set before the agent is added, because an agent looks for the mesh where its object stands.
    // The origin, where the crate is, has no walkable ground.
    other.GetTransform().SetPosition({6, 0, 5});
    NavMeshAgent& b = *other.AddComponent<NavMeshAgent>();
    NavMeshAgent& a = Walker();
    ASSERT_TRUE(b.IsOnNavMesh());
    ASSERT_TRUE(a.SetDestination({6, 0, 5}));
    ASSERT_TRUE(b.SetDestination({-6, 0, 5}));
    float closest = math::Infinity;
    // Ten seconds, while the 12 m take about 3.5 s at full speed: time enough to pass each other
    // and settle.
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        // Taken in every frame, since the two are closest only for a moment in the middle.
        closest = std::min(closest, Horizontal(a.NextPosition(), b.NextPosition()));
    }
    EXPECT_GT(closest, 0.8f) << "two radii of 0.5, give or take the crowd's collision slack";
    EXPECT_LE(a.RemainingDistance(), 0.05f);
    EXPECT_LE(b.RemainingDistance(), 0.05f);
}

TEST_F(NavMeshAgentTest, DisablingDropsThePathAndDestroyingMidWalkIsSafe) {
    LoadScene(ArenaScene());
    NavMeshAgent& agent = Walker();
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    Step(5);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    // Puts the agent back on the mesh but does not bring the path back, so a destination has to be
    // set again.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    Step(5);
    // The agent is still walking when its object goes, and the crowd is stepped on without it.
    engine().Destroy(&Object("/Walker"));
    Step(10);
    EXPECT_EQ(engine().Find("/Walker"), nullptr);
}

// A fighter that turns into a plain body drops its agent: the object stays where it stood and its place in the
// crowd is free for the next agent.
TEST_F(NavMeshAgentTest, DestroyingTheAgentAloneLeavesTheObjectWhereItStands) {
    LoadScene(ArenaScene());
    NavMeshAgent& agent = Walker();
    // Tells when the component is gone; the plain reference `agent` must not be used after that.
    Ref<NavMeshAgent> handle(&agent);
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    Step(20);
    // Destroys the component and not its object. Destruction waits for the end of a frame, hence
    // the step before the checks.
    engine().Destroy(&agent);
    Step();
    EXPECT_FALSE(handle.Get());
    EXPECT_EQ(Object("/Walker").GetComponent<NavMeshAgent>(), nullptr);
    const Vec3 stood = WalkerPosition();
    Step(30);
    EXPECT_EQ(WalkerPosition(), stood);

    // The new agent starts from where the old one left the object, not from the scene's starting
    // point.
    NavMeshAgent& again = *Object("/Walker").AddComponent<NavMeshAgent>();
    EXPECT_TRUE(again.IsOnNavMesh());
    ASSERT_TRUE(again.SetDestination({6, 0, 6}));
    EXPECT_TRUE(WalkUntilArrived(again, 10.0));
}

// Priority and avoidance quality are read every frame: an agent set to priority 0 on the way keeps its line while
// the one coming the other way steps aside.
TEST_F(NavMeshAgentTest, PriorityZeroSetOnTheWayKeepsItsLineWhileTheOtherGivesWay) {
    LoadScene(ArenaScene("", {-6, 0, 5}));
    SceneObject& other = engine().CreateObject("Other");
    other.GetTransform().SetPosition({6, 0, 5});
    NavMeshAgent& b = *other.AddComponent<NavMeshAgent>();
    NavMeshAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination({6, 0, 5}));
    ASSERT_TRUE(b.SetDestination({-6, 0, 5}));
    // Both are under way before the settings change, so the change has to reach agents already in
    // the crowd.
    Step();
    a.avoidancePriority = 0;
    b.obstacleAvoidanceType = ObstacleAvoidanceType::LowQuality;
    float aOff = 0.0f, bOff = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        // The largest drift from the line z = 5 over the whole walk is kept, because both agents
        // are back on that line at the end.
        aOff = std::max(aOff, std::fabs(a.NextPosition().z - 5.0f));
        bOff = std::max(bOff, std::fabs(b.NextPosition().z - 5.0f));
    }
    EXPECT_LT(aOff, 0.1f);
    // Half a metre or more of giving way falls to the other agent, which still avoids at low
    // quality.
    EXPECT_GT(bOff, 0.5f);
    EXPECT_LE(a.RemainingDistance(), 0.05f);
    EXPECT_LE(b.RemainingDistance(), 0.05f);
}

TEST_F(NavMeshAgentTest, InactiveObjectsAreBakedAndCodeBuiltScenesBakeBeforeUse) {
    // A level that is shown later still has ground under it.
    LoadScene(R"({"objects": [
      {"name": "Level2", "active": false, "components": [{"type": "NavMeshSurface"}],
       "children": [{"name": "Floor", "components": [{"type": "NavMeshBox", "size": [10, 0, 10]}]}]}]})");
    NavMeshHit hit;
    // Queried without a single step since loading, on a floor whose parent object is inactive.
    EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.5f, NavMesh::AllAreas));

    // Built object by object in code: the agent enabled after the ground finds it.
    Scene& scene = engine().Scenes().CreateScene("Code");
    SceneObject& ground = engine().CreateObject("Ground");
    // Added while nothing is under it yet; the floor follows, and gets its size only after its
    // component is added. The bake therefore can't be done here: it must happen when the mesh is
    // first needed, at the agent's enabling below.
    ground.AddComponent<NavMeshSurface>();
    SceneObject& floor = engine().CreateObject("Floor", &ground);
    // Far from Level2's floor around the origin, so an agent at x = 101 can only have found the
    // mesh built in code.
    floor.GetTransform().SetPosition({100, 0, 0});
    floor.AddComponent<NavMeshBox>()->size = {10, 0, 10};
    SceneObject& walker = engine().CreateObject("CodeWalker");
    walker.GetTransform().SetPosition({101, 0, 1});
    NavMeshAgent& agent = *walker.AddComponent<NavMeshAgent>();
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_NE(engine().Module<NavigationSystem>().MeshOf(scene), nullptr);
}

TEST_F(NavMeshAgentTest, BakeSettingsComeFromTheSurface) {
    // A 0.3 m radius keeps 0.5 m from the rim (two 0.2 m cells and a half) instead of 0.7 m.
    LoadScene(R"({"objects": [
      {"name": "Ground", "components": [{"type": "NavMeshSurface", "buildSettings": {"agentRadius": 0.3}}],
       "children": [{"name": "Floor", "transform": {"position": [0, -0.5, 0]},
                     "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]}]}]})");
    NavMeshHit hit;
    // Samples from 1 m outside the floor's rim at x = 10; the nearest walkable point is the mesh's
    // border, which shows the margin.
    ASSERT_TRUE(NavMesh::SamplePosition({11, 0, 0}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 9.5f, 0.05f);
}

TEST_F(NavMeshAgentTest, QueriesGoThroughTheLoadedScenesMeshes) {
    LoadScene(ArenaScene());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    // A straight path has two corners, its start and its end; a third means at least one turn.
    EXPECT_GE(path.Corners().size(), 3u) << "round the crate, which carves without being under the surface";
    NavMeshHit edge;
    // The nearest edge is the one round the crate, at about x = 2 + 0.7. The normal points along
    // +x, away from the crate and towards the walkable side.
    ASSERT_TRUE(NavMesh::FindClosestEdge({3.4f, 0, 0}, edge, NavMesh::AllAreas));
    EXPECT_NEAR(edge.normal.x, 1.0f, 1e-3f);
    NavMeshHit blocked;
    // True means that the line was blocked, here by the crate.
    EXPECT_TRUE(NavMesh::Raycast({-6, 0, 0}, {6, 0, 0}, blocked, NavMesh::AllAreas));
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    // An unknown name gives -1, which is not a valid area index.
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);

    // Unloading the scene takes its mesh with it.
    engine().Scenes().UnloadAsync(*engine().Scenes().FindLoaded("Test"));
    // The unload is asynchronous, so frames have to run before the mesh is gone.
    Step(2);
    NavMeshHit hit;
    // The point is open floor in the arena, well clear of the crate, so only the missing mesh can
    // make this fail.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 6}, hit, 1.0f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace engine
