// The older clip player: plays a clip by name, stops at the end of a clip that does not loop, fires its events.

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "tests/engine/anim/AnimTestFixture.h"

namespace engine::test {
namespace {

using AnimationTest = AnimTest;

TEST_F(AnimationTest, PlaysByNameAndStopsAtTheEndOfAOneShotClip) {
    LoadScene(R"({ "objects": [ { "name": "Arms", "components": [
        { "type": "Animation", "clip": "animclip:Wave", "clips": [ "animclip:SmileLeft" ] },
        { "type": "AnimProbe" } ] } ] })");
    Animation& arms = Get<Animation>("/Arms");
    AnimProbe& probe = Probe("Arms");
    EXPECT_TRUE(arms.IsPlaying("Wave"));  // playAutomatically
    EXPECT_EQ(arms.GetClipCount(), 2);

    Advance(0.45);
    EXPECT_TRUE(arms.IsPlaying());
    EXPECT_EQ(probe.total, 0);
    Advance(0.1);  // passes the end: the event at the very end fires once, then the clip stops
    EXPECT_FALSE(arms.IsPlaying());
    EXPECT_EQ(probe.total, 5);
    Advance(1.0);
    EXPECT_EQ(probe.total, 5);

    EXPECT_TRUE(arms.Play("SmileLeft"));  // loops: Count(10) at 1 s of every 3 s
    Advance(4.5);
    EXPECT_TRUE(arms.IsPlaying("SmileLeft"));
    EXPECT_EQ(probe.total, 25);
    arms.Stop("Wave");  // not the one playing
    EXPECT_TRUE(arms.IsPlaying());
    arms.Stop();
    EXPECT_FALSE(arms.IsPlaying());

    EXPECT_FALSE(arms.Play("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation on /Arms: no clip \"Nope\" to play"));
}

}  // namespace
}  // namespace engine::test
