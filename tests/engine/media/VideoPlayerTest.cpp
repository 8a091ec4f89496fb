// The video player: real-time playback, the loop point, Play on a playing player, and activation.

#include <gmock/gmock.h>

#include "engine/content/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/media/MediaComponents.h"
#include "engine/media/VideoPlayer.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

class VideoTest : public EngineFixture {
protected:
    VideoTest() {
        RegisterMediaComponents(engine().Registry());
        // The asset that "video:preview" in the scene refers to, made in code with a length of 1
        // s.
        auto clip = std::make_unique<VideoClip>();
        clip->name = "preview";
        clip->length = 1.0;
        engine().Assets().RegisterAsset<VideoClip>("preview", std::move(clip));
        // Inactive at first, so a test can attach its handlers and set isLooping before playback
        // starts.
        LoadScene(R"({"objects": [{"name": "Card", "active": false, "components": [
            {"type": "VideoPlayer", "clip": "video:preview"}]}]})");
    }
    VideoPlayer& Player() { return Get<VideoPlayer>("/Card"); }
};

TEST_F(VideoTest, PlaysInRealTimeAndReachesItsLoopPointOnce) {
    int ends = 0;
    Player().loopPointReached.Add(this, [&](VideoPlayer&) { ++ends; });
    Object("/Card").SetActive(true);  // play on awake
    EXPECT_TRUE(Player().IsPlaying());
    // With scaled time at a standstill, the 0.5 s measured next can only come from real time.
    Time::SetTimeScale(0.0f);
    Advance(0.5);
    EXPECT_NEAR(Player().Time(), 0.5, 0.02) << "real time, whatever the time scale";
    Player().Play();  // playing already: goes on
    EXPECT_EQ(Player().PlayCount(), 1);
    // 0.5 s and 0.6 s make 1.1 s, just past the clip's end.
    Advance(0.6);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_DOUBLE_EQ(Player().Time(), 1.0) << "stays on the last frame";
    Advance(1.0);
    EXPECT_EQ(ends, 1);
    // After the end, Play starts a new run from 0 and counts it, unlike the call made during
    // playback.
    Player().Play();
    EXPECT_EQ(Player().PlayCount(), 2);
    EXPECT_DOUBLE_EQ(Player().Time(), 0.0);
    Player().loopPointReached.RemoveAll(this);
}

TEST_F(VideoTest, ALoopingPlayerGoesOnAndDeactivationStopsIt) {
    Player().isLooping = true;
    int ends = 0;
    Player().loopPointReached.Add(this, [&](VideoPlayer&) { ++ends; });
    Object("/Card").SetActive(true);
    // A 1 s clip ends at 1 s and 2 s, and is 0.5 s into its third round.
    Advance(2.5);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_NEAR(Player().Time(), 0.5, 0.02);
    // Deactivation rewinds to 0, whereas reaching the end keeps the time at the clip's length.
    Object("/Card").SetActive(false);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_DOUBLE_EQ(Player().Time(), 0.0);
    Player().clip = AssetRef<VideoClip>();
    Player().Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "VideoPlayer on /Card has no clip or address to play"));
    // Detached before the local counter it refers to goes out of scope.
    Player().loopPointReached.RemoveAll(this);
}

}  // namespace
}  // namespace engine::test
