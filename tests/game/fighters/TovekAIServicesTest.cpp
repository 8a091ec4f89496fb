// The services the behaviours call: walking, turning, waypoints, navigation queries, animation and the voice.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/fighters/TovekAIAudioScriptable.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

using State = TovekAI::State;
using AudioType = TovekAISpace::AudioScriptable::AudioType;

// Calls the fighter's services straight from the test body, as a behaviour would: ask once, step a
// frame, ask again until the service reports that it is done. Walking is judged by distance on the
// ground plane, with height left out, and turning by the dot product of the facing and the wanted
// direction. Tests that need obstacles build the arena themselves before spawning, and a shared
// flag then keeps the spawn helper from building it again. Animation and sound are checked through
// the requests and playback state they leave in the engine.
float Horizontal(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class TovekAIServicesTest : public test::FighterFixture {
protected:
    // The settings travel in the options, so they are in place before the first frame; the Step
    // then runs that frame before the test touches the fighter.
    TovekAI& Spawn(std::function<void(TovekAI&)> configure = {}) {
        if (!arenaBuilt_) BuildArena();
        arenaBuilt_ = true;
        test::FighterOptions options;
        options.configure = std::move(configure);
        TovekAI& ai = SpawnFighter(options);
        Step();
        return ai;
    }
    /// Calls MoveTo once a frame until it reports arrival; the number of frames it took, or -1.
    int WalkTo(TovekAI& ai, engine::Vec3 location, std::string_view dir = "front", float closest = 0.0f,
               int maxFrames = 600) {
        // MoveTo is asked before the frame is stepped, so a fighter already at its target gives 0.
        // A result above 0 therefore means that it really walked and did not run out of frames.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (ai.MoveTo(location, 3.0f, 8.0f, "Walk", 0.25f, dir, closest)) return frame;
            Step();
        }
        return -1;
    }
    engine::Transform& Waypoint(const std::string& name, engine::Vec3 at) {
        engine::SceneObject& point = engine().CreateObject(name);
        point.GetTransform().SetPosition(at);
        return point.GetTransform();
    }

    // A test that calls BuildArena itself must set this to true before Spawn, or the arena is
    // built twice.
    bool arenaBuilt_ = false;
};

TEST_F(TovekAIServicesTest, MoveToWalksRoundAWallAndThenReportsArrivalAtOnce) {
    BuildArena();
    arenaBuilt_ = true;
    // The wall covers x from -2 to 2 at z = 3, across the straight line to the target at z = 6, so
    // the path has to bend round it.
    AddBox("Wall", {0, 1, 3}, {4, 2, 0.4f}, test::kObstacleLayer);
    TovekAI& ai = Spawn();
    const engine::Vec3 target{0, 0, 6};
    // Set to true beforehand so that the later false can only come from MoveTo clearing it on
    // arrival.
    ai.movedToLocation = true;
    ASSERT_GT(WalkTo(ai, target), 0);
    EXPECT_LE(Horizontal(ai.GetTransform().Position(), target), 0.6f);
    EXPECT_FALSE(ai.movedToLocation);
    EXPECT_EQ(ai.animManager.currentState, "Walk");

    // Standing within 0.6 of the final corner, the same target is reached at once, without a step.
    ai.movedToLocation = true;
    const engine::Vec3 before = ai.GetTransform().Position();
    EXPECT_TRUE(ai.MoveTo(target, 3.0f, 8.0f, "Walk", 0.25f));
    EXPECT_FALSE(ai.movedToLocation);
    EXPECT_EQ(ai.GetTransform().Position(), before);
}

TEST_F(TovekAIServicesTest, MoveToBackwardsKeepsFacingTheCornerWhileMovingAway) {
    TovekAI& ai = Spawn();
    for (int i = 0; i < 60; ++i) {
        ai.MoveTo({0, 0, 8}, 2.0f, 8.0f, "Walk", 0.25f, "backwards");
        Step();
    }
    // The target is at +Z, so a negative z means the fighter backed off. The facing check allows
    // about 8 degrees of drift.
    EXPECT_LT(ai.GetTransform().Position().z, -1.5f);
    EXPECT_GT(engine::math::Dot(ai.GetTransform().Forward(), engine::Vec3(0, 0, 1)), 0.99f);
}

TEST_F(TovekAIServicesTest, AnUnreachableTargetIsApproachedThroughTheNearestReachablePoint) {
    BuildArena();
    arenaBuilt_ = true;
    // The pit covers z from 5 to 11 and x from -3 to 3, which puts the target in the middle of a
    // hole in the mesh.
    AddBox("Pit", {0, 0, 8}, {6, 0.2f, 6}, test::kObstacleLayer);
    TovekAI& ai = Spawn();
    EXPECT_FALSE(ai.MoveTo({0, 0, 8}, 3.0f, 8.0f, "Walk", 0.25f, "front", 0.0f)) << "no fallback without a distance";
    EXPECT_FALSE(ai.MoveTo({0, 0, 8}, 3.0f, 8.0f, "Walk", 0.25f, "left", 5.0f)) << "only walking forwards";
    EXPECT_EQ(ai.GetTransform().Position().z, 0.0f);
    EXPECT_FALSE(ai.MoveTo({0, 0, 8}, 3.0f, 8.0f, "Walk", 0.25f)) << "a target given up on is not reached later";
    // The result is ignored and all 180 frames run, so the position measured below is where the
    // fighter settled, not a point it was passing.
    for (int i = 0; i < 180; ++i) {
        ai.MoveTo({0, 0, 8}, 3.0f, 8.0f, "Walk", 0.25f, "front", 5.0f);
        Step();
    }
    // The nearest mesh point to the pit's middle is beside it, 3.5 m away (the agent radius keeps it off the edge).
    const float away = Horizontal(ai.GetTransform().Position(), {0, 0, 8});
    EXPECT_GT(away, 3.2f);
    EXPECT_LT(away, 4.0f);
    EXPECT_TRUE(ai.IsPointOnNavMesh(ai.GetTransform().Position(), 0.3f));
}

TEST_F(TovekAIServicesTest, TurningInPlacePlaysTheTurnOfItsSideUntilFacingTheTarget) {
    TovekAI& ai = Spawn([](TovekAI& f) {
        f.waypoints.rightTurnAnimAlert = "TurnRight";
        f.waypoints.leftTurnAnimAlert = "TurnLeft";
    });
    const engine::Vec3 right{5, 0, 0};
    EXPECT_EQ(ai.GetTurnAnim("right"), "TurnRight");
    // A side other than "right" is not refused: "up" gets the left turn.
    EXPECT_EQ(ai.GetTurnAnim("up"), "TurnLeft");
    // With 0 where the loop below passes 4, the call still picks the side and starts its animation
    // but does not finish the turn.
    EXPECT_FALSE(ai.TurnTo(right, "TurnLeft", "TurnRight", 0.2f, 0.0f, true));
    EXPECT_EQ(ai.animManager.currentState, "TurnRight");
    int frames = 0;
    while (!ai.TurnTo(right, "TurnLeft", "TurnRight", 0.2f, 4.0f, true) && frames < 300) {
        Step();
        ++frames;
    }
    EXPECT_LT(frames, 300);
    // The turn counts as finished a little early: 0.97 is about 14 degrees away from the exact
    // direction.
    EXPECT_GE(engine::math::Dot(ai.GetTransform().Forward(), engine::Vec3(1, 0, 0)), 0.97f);
    // The sign gives the side as seen from the facing: 1 for right, -1 for left, 0 for straight
    // ahead. The length of the direction does not matter, as the last case with (0, 0, 2) shows.
    EXPECT_EQ(TovekAI::AngleDir({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 1);
    EXPECT_EQ(TovekAI::AngleDir({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -1);
    EXPECT_EQ(TovekAI::AngleDir({0, 0, 1}, {0, 0, 2}, {0, 1, 0}), 0);
}

TEST_F(TovekAIServicesTest, NextWayPointStopsAtTheLastOrLoopsToTheFirst) {
    BuildArena();
    arenaBuilt_ = true;
    engine::Transform& a = Waypoint("A", {2, 0, 0});
    engine::Transform& b = Waypoint("B", {4, 0, 0});
    engine::Transform& c = Waypoint("C", {6, 0, 0});
    for (const bool loop : {false, true}) {
        TovekAI& ai = Spawn([&](TovekAI& f) {
            f.waypoints.waypoints = {&a, &b, &c};
            f.waypoints.loop = loop;
        });
        if (loop) {
            EXPECT_FALSE(ai.waypoints.randomize) << "loop and randomize exclude each other";
        }
        // No facings were given, so the list was filled up to one per waypoint.
        EXPECT_EQ(ai.waypoints.waypointsRotation.size(), 3u);
        // The first call yields the first waypoint, not the second. The two modes part at the
        // fourth call, once the list is used up.
        EXPECT_EQ(ai.NextWayPoint(), a.Position());
        EXPECT_EQ(ai.NextWayPoint(), b.Position());
        EXPECT_EQ(ai.NextWayPoint(), c.Position());
        EXPECT_EQ(ai.NextWayPoint(), loop ? a.Position() : c.Position()) << "loop " << loop;
        EXPECT_EQ(ai.endDestination, loop ? a.Position() : c.Position());
    }
}

TEST_F(TovekAIServicesTest, WaypointFacingsTurnOnlyWhenTheyAreSet) {
    TovekAI& ai = Spawn([](TovekAI& f) {
        f.waypoints.waypointsRotation = {engine::Vec2(0.3f, 0), engine::Vec2(0.9f, 0)};
    });
    ASSERT_EQ(ai.waypoints.waypoints.size(), 1u) << "an empty list receives the fighter itself";
    ASSERT_EQ(ai.waypoints.waypointsRotation.size(), 1u) << "with one (0, 0) facing";
    ai.NextWayPoint();
    // The two calls answer opposite questions: CheckWayPointRotation tells whether a turn is due,
    // WayPointTurning whether turning is over. A (0, 0) facing means no turn, hence false and
    // true.
    EXPECT_FALSE(ai.CheckWayPointRotation());
    EXPECT_TRUE(ai.WayPointTurning());

    // Replaced after NextWayPoint and picked up without calling it again, so the facing is read
    // from the list when it is needed.
    ai.waypoints.waypointsRotation = {engine::Vec2(0.5f, 0)};  // face +X
    EXPECT_FALSE(ai.WayPointTurning());
    EXPECT_TRUE(ai.CheckWayPointRotation());
    int frames = 0;
    while (!ai.WayPointTurning() && frames < 300) {
        Step();
        ++frames;
    }
    // Once the turn completes it is no longer due, so a caller that checks first will not start it
    // again.
    EXPECT_FALSE(ai.CheckWayPointRotation());
}

TEST_F(TovekAIServicesTest, NavigationQueries) {
    TovekAI& ai = Spawn();
    EXPECT_EQ(ai.ValidateYPoint({3, 0.1f, 3}), engine::Vec3(3, 0.1f, 3)) << "on the mesh: unchanged";
    EXPECT_NEAR(ai.ValidateYPoint({3, 4, 3}).y, 0.0f, 1e-4f) << "above it: the ground below";
    // The mesh ends near x = 20, so a search 2 m round x = 100 finds nothing. The zero vector is
    // the answer for no point, and callers must test for it.
    EXPECT_EQ(ai.GetSamplePosition({100, 0, 0}, 2.0f), engine::math::Zero());
    EXPECT_TRUE(ai.IsPointOnNavMesh({5, 0, 5}, 0.5f));
    EXPECT_FALSE(ai.IsPointOnNavMesh({50, 0, 5}, 0.5f));
    EXPECT_FALSE(ai.IsPathReachable({engine::math::Infinity, 0, 0}));
    EXPECT_TRUE(ai.IsPathReachable({8, 0, 8}));
    // The answer of the latest query is also kept in this field, here the reachable one.
    EXPECT_TRUE(ai.isPathReachable);
    EXPECT_NEAR(ai.CalculateCornersDistanceFrom({0, 0, 0}, {0, 0, 7}), 7.0f, 0.05f);
    engine::Vec3 edge;
    EXPECT_TRUE(ai.FindClosestEdge({19, 0, 0}, edge));
    // The agent's radius holds the mesh back from the arena's rim, so the edge is accepted from
    // 19.25 to 20.75.
    EXPECT_NEAR(edge.x, 20.0f, 0.75f);
    engine::Vec3 nearest;
    EXPECT_FALSE(ai.ClosestNavMeshPoint({0, 0, 30}, 2.0f, nearest));
    EXPECT_EQ(nearest, engine::math::Zero());
    const engine::Vec3 random = ai.RandomSpherePoint({0, 0, 0}, 4.0f, false);
    EXPECT_NE(random, engine::math::Zero());
    EXPECT_LE(Horizontal(random, {0, 0, 0}), 4.1f);
}

TEST_F(TovekAIServicesTest, PointDrawsFarFromAnyMeshGiveUpAndFallBack) {
    TovekAI& ai = Spawn();
    const engine::Vec3 fallback = ai.GetTransform().Position();
    // The draws must be limited: no point within 3 m of this centre is on the mesh, so redrawing
    // until one is found would never end.
    EXPECT_EQ(ai.RandomNonZeroSpherePoint({500, 0, 500}, 3.0f, true, fallback), fallback);
    EXPECT_TRUE(log.Contains("No navigation point found near (500, 0, 500); using the fallback point."));
    const engine::Vec3 drawn = ai.RandomNonZeroSpherePoint({5, 0, 5}, 3.0f, false, fallback);
    EXPECT_NE(drawn, engine::math::Zero());
    EXPECT_NE(drawn, fallback);
}

TEST_F(TovekAIServicesTest, RandomPatrolPointsOnATinyMeshStillComeBack) {
    BuildArena({0.4f});  // a mesh smaller than twice the agent's radius all round
    arenaBuilt_ = true;
    TovekAI& ai = Spawn([](TovekAI& f) { f.waypoints.randomizeRadius = 1.0f; });
    const engine::Vec3 point = ai.RandomNavMeshLocation();
    // The drawn point is both returned and stored as the destination, and it must lie within the 1
    // m radius set above.
    EXPECT_EQ(ai.endDestination, point);
    EXPECT_LT(Horizontal(point, ai.GetTransform().Position()), 1.0f);
}

TEST_F(TovekAIServicesTest, PlayingTheCurrentStateAgainDoesNothingUnlessOverplayed) {
    TovekAI& ai = Spawn();
    engine::Animator& animator = *ai.anim;
    // Counts the cross-fades to "Run" since the start of the test, so the expected numbers build
    // up; plays of other states do not change them.
    const auto crossFades = [&] {
        int n = 0;
        for (const auto& request : animator.RecentRequests())
            if (request.kind == engine::AnimatorRequest::Kind::CrossFade && request.state == "Run") ++n;
        return n;
    };
    ai.animManager.Play("Run", 0.3f);
    ai.animManager.Play("Run", 0.3f);
    EXPECT_EQ(crossFades(), 1);
    ai.animManager.Play("Run", 0.3f, true);
    EXPECT_EQ(crossFades(), 1) << "still the current state";
    // The overplay flag does not get past the current-state check, so the record has to be cleared
    // first. An overplay leaves no current state behind, which is why both of the next calls go
    // through and the count rises from 1 to 3.
    ai.animManager.ResetLastState();
    ai.animManager.Play("Run", 0.3f, true);
    ai.animManager.Play("Run", 0.3f, true);
    EXPECT_EQ(crossFades(), 3);
    EXPECT_EQ(ai.animManager.currentState, "");

    // An unknown state name leaves the animator running, unlike the empty name further down.
    ai.animManager.Play("NoSuchState", 0.3f);
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(crossFades(), 3);
    ai.animManager.Play("", 0.3f);
    EXPECT_TRUE(animator.Enabled()) << "\"\" is the current state after an overplay: nothing happens";
    // Playing "Idle" makes the current state differ from the empty name, so the next call is no
    // longer skipped as a repeat.
    ai.animManager.Play("Idle", 0.3f);
    ai.animManager.Play("", 0.3f);
    EXPECT_FALSE(animator.Enabled()) << "an empty name freezes the pose";
    EXPECT_FALSE(ai.animManager.CheckAnimExists(""));
    EXPECT_TRUE(ai.animManager.CheckAnimExists("Idle"));
}

TEST_F(TovekAIServicesTest, TheVoicePlaysClipsOfTheAudioAsset) {
    for (const char* name : {"a", "b", "c"}) RegisterClip(name, 2.0f);
    auto voice = std::make_unique<TovekAISpace::AudioScriptable>();
    voice->attacks = {TovekAI::Clip("a"), TovekAI::Clip("b"), TovekAI::Clip("c")};
    voice->death = {TovekAI::Clip("")};
    // Called once the lists are filled and before ownership moves to the registry. After the move
    // the local pointer is null, so the asset is read through the fighter's reference from then
    // on.
    voice->OnEnable();
    engine().Assets().RegisterAsset("voice", std::move(voice));

    TovekAI& ai = Spawn([](TovekAI& f) { f.warnEmptyAudio = true; });
    EXPECT_TRUE(ai.IsAudioScriptableEmpty());
    EXPECT_TRUE(
        log.Contains("A behaviour checked for an audio scriptable to play an audio but the property was empty."));
    ai.audioScriptable = engine::AssetRef<TovekAISpace::AudioScriptable>("voice");
    ASSERT_FALSE(ai.IsAudioScriptableEmpty());
    const TovekAISpace::AudioScriptable& asset = *ai.audioScriptable.Get();
    EXPECT_FALSE(asset.GetAudio(AudioType::Attacks, 5).IsSet()) << "past the end";
    EXPECT_EQ(asset.GetAudio(AudioType::Attacks, 1).Name(), "b");
    EXPECT_FALSE(asset.GetAudio(AudioType::Death).IsSet()) << "an empty entry is none";
    EXPECT_FALSE(asset.GetAudio(AudioType::Hit).IsSet());
    EXPECT_EQ(asset.GetAudios(AudioType::Attacks).size(), 3u);
    // Without an index no particular clip is promised, so the test asks just for one that is set.
    EXPECT_TRUE(asset.GetAudio(AudioType::Attacks).IsSet());

    engine::AudioSource& source = *ai.agentAudio;
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_FALSE(ai.PlayAudio({}));
    // The clip lasts 2 s and is asked for again after 1 s. That call returns true but lets the
    // sound run on: at 2.1 s it is over, whereas a restart would have kept it playing until 3 s.
    EXPECT_TRUE(ai.PlayAudio(TovekAI::Clip("a")));
    AdvanceScaled(1.0);
    EXPECT_TRUE(ai.PlayAudio(TovekAI::Clip("a")));
    AdvanceScaled(1.1);
    EXPECT_FALSE(source.IsPlaying()) << "the first play was not restarted: 2 s after it, it is over";
    // A different clip takes the source over, and the source's clip field follows it.
    EXPECT_TRUE(ai.PlayAudio(TovekAI::Clip("b")));
    EXPECT_EQ(source.clip.Name(), "b");
    ai.StopAudio();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace game
