// The timeline director: activation tracks and signals at their times, wrap modes, playing while active, and the
// timeline file format.

#include <gmock/gmock.h>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/media/MediaComponents.h"
#include "engine/media/PlayableDirector.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

/// A component the timeline's signals call.
class CutSceneProbe final : public Component {
    SOAK_COMPONENT(CutSceneProbe)
public:
    // One entry per call, in call order, with the time or the argument in it, so a test can
    // compare order and values together.
    std::vector<std::string> calls;
    void PlayLevel() { calls.push_back(fmt::format("PlayLevel at {:.2f}", Time::TimeSinceStart())); }
    void Mark(int n) { calls.push_back(fmt::format("Mark {}", n)); }
};
// The timeline and scene JSON below refer to this type and its operations by these names.
REFLECT_COMPONENT(CutSceneProbe, OPERATIONS(PlayLevel, Mark));

// A base class rather than a member of the fixture: bases are constructed before members and in
// the order listed, so the directory exists when EngineFixture's constructor is given its path.
struct MediaContent {
    TempDir content;
};

class TimelineTest : private MediaContent, public EngineFixture {
protected:
    TimelineTest() : EngineFixture(FixtureOptions{.contentDir = content.Path()}) {
        // Both registrations come before LoadScene, whose JSON names PlayableDirector and
        // CutSceneProbe as component types.
        RegisterMediaComponents(engine().Registry());
        engine().Registry().Add<CutSceneProbe>();
        // The three signals differ on purpose. "Begin" has a name and no target, so it only
        // reaches signalRaised; the one at 1.5 s has a target and no name, so it only calls Mark;
        // "End" has both and does both.
        content.Write("assets/timelines.json", R"({"intro": {"duration": 2,
            "activationTracks": [{"object": "Shot1", "start": 0, "end": 1},
                                 {"object": "Shot2", "start": 1, "end": 2, "postPlayback": "Revert"}],
            "signals": [{"time": 0, "name": "Begin"},
                        {"time": 1.5, "target": "/Hub:CutSceneProbe", "operation": "Mark", "argument": 7},
                        {"time": 2, "name": "End", "target": "/Hub:CutSceneProbe", "operation": "PlayLevel"}]}})");
        // Intro starts inactive so that a test can attach handlers or change the director before
        // playback begins. Its receiver for "End" switches Intro itself off, which also stops the
        // director.
        LoadScene(R"({"objects": [
            {"name": "Hub", "components": [{"type": "CutSceneProbe"}]},
            {"name": "Intro", "active": false, "components": [{"type": "PlayableDirector",
                "playableAsset": "timeline:intro",
                "signalReceivers": [{"signal": "End", "reaction": [{"target": "@/Intro", "operation": "SetActive",
                                                                     "argument": false}]}]}],
             "children": [{"name": "Shot1", "active": false}, {"name": "Shot2", "active": false}]}]})");
    }
    // Test bodies are classes derived from this one and MediaContent is a private base, so they
    // reach the directory through this method.
    void Write(const std::string& relative, std::string_view text) { content.Write(relative, text); }
    PlayableDirector& Director() { return Get<PlayableDirector>("/Intro"); }
    CutSceneProbe& Probe() { return Get<CutSceneProbe>("/Hub"); }
    bool Active(const char* path) { return Object(path).ActiveSelf(); }
};

TEST_F(TimelineTest, ActivationTracksAndSignalsFireAtTheirTimes) {
    std::vector<std::string> names;
    // Attached before the activation because "Begin" is due at time 0 and is raised inside
    // SetActive, before any frame runs.
    Director().signalRaised.Add(this, [&](const std::string& n) { names.push_back(n); });
    Object("/Intro").SetActive(true);  // plays on activation
    EXPECT_TRUE(Director().IsPlaying());
    EXPECT_TRUE(Active("/Intro/Shot1")) << "applied inside Play";
    EXPECT_FALSE(Active("/Intro/Shot2"));
    EXPECT_THAT(names, ElementsAre("Begin"));
    // At 1 s the end of Shot1 and the start of Shot2 fall together; the Mark signal is still half
    // a second away.
    AdvanceScaled(1.0);
    EXPECT_FALSE(Active("/Intro/Shot1"));
    EXPECT_TRUE(Active("/Intro/Shot2"));
    EXPECT_TRUE(Probe().calls.empty());
    AdvanceScaled(0.5);
    EXPECT_THAT(Probe().calls, ElementsAre("Mark 7"));
    // Reaches 2 s, which is both the timeline's duration and the time of the last signal: a signal
    // placed exactly at the end still fires.
    AdvanceScaled(0.5);
    EXPECT_EQ(Probe().calls.size(), 2u);
    EXPECT_EQ(Probe().calls[1], "PlayLevel at 2.00");
    EXPECT_THAT(names, ElementsAre("Begin", "End"));
    // The end signal's receiver switched the director's object off, which stopped it; Shot2 was reverted.
    EXPECT_FALSE(Active("/Intro"));
    EXPECT_EQ(Director().State(), PlayState::Stopped);
    EXPECT_FALSE(Active("/Intro/Shot2"));
    // The handler captures the local `names` by reference, and the director outlives this body, so
    // it has to go first.
    Director().signalRaised.RemoveAll(this);
}

TEST_F(TimelineTest, WrapModesDecideWhatHappensAtTheEnd) {
    // Otherwise the receiver of "End" would switch Intro off at 2 s and stop the director whatever
    // the wrap mode.
    Director().signalReceivers.clear();
    // Each case runs 4.5 s of a 2 s timeline. None and Hold pass the Mark signal at 1.5 s once;
    // Loop passes it at 1.5 s and 3.5 s, and the next would be due at 5.5 s.
    const struct {
        DirectorWrapMode mode;
        PlayState stateAfter;
        int endSignals;
    } cases[] = {{DirectorWrapMode::None, PlayState::Stopped, 1},
                 {DirectorWrapMode::Hold, PlayState::Playing, 1},
                 {DirectorWrapMode::Loop, PlayState::Playing, 2}};
    for (const auto& c : cases) {
        // Playback starts on the change to active, so a director left playing by the case before
        // must be switched off first. The probe is cleared after that.
        Object("/Intro").SetActive(false);
        Probe().calls.clear();
        Director().extrapolationMode = c.mode;
        Object("/Intro").SetActive(true);
        AdvanceScaled(4.5);
        EXPECT_EQ(Director().State(), c.stateAfter) << EnumName(c.mode);
        EXPECT_EQ(std::count(Probe().calls.begin(), Probe().calls.end(), std::string("Mark 7")), c.endSignals)
            << EnumName(c.mode);
    }
    // Loop is the last case and still playing: 4.5 s less two rounds of 2 s leaves 0.5 s.
    EXPECT_NEAR(Director().Time(), 0.5, 0.02) << "a loop wraps";
}

TEST_F(TimelineTest, DeactivatingStopsAndPauseHoldsTheTime) {
    int stops = 0;
    Director().stopped.Add(this, [&](PlayableDirector&) { ++stops; });
    Object("/Intro").SetActive(true);
    AdvanceScaled(0.5);
    Director().Pause();
    AdvanceScaled(1.0);
    EXPECT_NEAR(Director().Time(), 0.5, 0.02);
    EXPECT_TRUE(Active("/Intro/Shot1"));
    Director().Play();  // resumes
    // From the held 0.5 s this reaches 1.1 s, past the start of Shot2 at 1 s. Had Play begun anew,
    // the time would be 0.6 s and Shot2 still off.
    AdvanceScaled(0.6);
    EXPECT_TRUE(Active("/Intro/Shot2"));
    Object("/Intro").SetActive(false);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Director().State(), PlayState::Stopped);
    Director().Stop();
    EXPECT_EQ(stops, 1) << "stopping a stopped director does nothing";
    Director().stopped.RemoveAll(this);
}

TEST_F(TimelineTest, AMissingTimelineOrTargetIsLoggedAndNothingBreaks) {
    TimelineAsset broken;
    broken.duration = 1.0;
    broken.activationTracks.push_back({"Nowhere", 0.0, 1.0});
    broken.signals.push_back({0.5, "Half", "/Hub:NoSuchType", "Mark", 1});
    // Activation plays the intro first; Play with an asset then replaces it while it runs.
    Object("/Intro").SetActive(true);
    Director().Play(&broken);
    // Long enough to pass the signal at 0.5 s and the end at 1 s, so both lookups have been tried.
    AdvanceScaled(1.2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Timeline track object \"Nowhere\" not found under /Intro"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Timeline signal \"Half\" at 0.5s: no target \"/Hub:NoSuchType\""));
    Director().playableAsset = AssetRef<TimelineAsset>();
    Director().Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayableDirector on /Intro has no timeline to play"));
}

TEST_F(TimelineTest, TimelineFilesNameTheirErrors) {
    const TimelineAsset* intro = engine().Assets().Get<TimelineAsset>("intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_DOUBLE_EQ(intro->duration, 2.0);
    EXPECT_EQ(intro->activationTracks[1].postPlayback, PostPlayback::Revert);
    ASSERT_EQ(intro->signals.size(), 3u);
    EXPECT_EQ(std::get<int>(intro->signals[1].argument), 7);

    // One file with three things to notice: an unknown member, an end before its start, and no
    // duration. Unlike "intro", an entry in timelines.json, it is a file of its own and takes its
    // name from the file.
    Write("assets/timelines/bad.json", R"({"activationTracks": [{"object": "A", "start": 2, "end": 1, "speed": 3}]})");
    const TimelineAsset* bad = engine().Assets().Get<TimelineAsset>("bad");
    // Errors are logged and the asset is still returned, so a non-null result does not mean that
    // the file was correct.
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(log.Contains("content/assets/timelines/bad.json: /activationTracks/0/speed: unknown member \"speed\""));
    EXPECT_TRUE(
        log.Contains("content/assets/timelines/bad.json: /activationTracks/0: the track ends before it starts"));
    EXPECT_DOUBLE_EQ(bad->duration, 1.0) << "the last end when no duration is given";
}

}  // namespace
}  // namespace engine::test
