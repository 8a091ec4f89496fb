// Audio: voices, how long a play lasts, and when a source is silent.

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/Time.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

class AudioTest : public EngineFixture {
protected:
    AudioTest() {
        AddRegistration([](ComponentRegistry& r) { RegisterAudioComponents(r); });
        // Lengths sit between frame boundaries (1/60 s) so that float sums of frame times cannot tie with them.
        engine().Assets().RegisterAsset<AudioClip>("splash", AudioClip::Create(0.49f));
        engine().Assets().RegisterAsset<AudioClip>("pop", AudioClip::Create(0.19f));
        engine().Assets().RegisterAsset<AudioClip>("loop", AudioClip::Create(0.5f));
        engine().Assets().RegisterAsset<AudioClip>("music", AudioClip::Create(1.0f));
    }
    AudioSource& MakeSource(const char* clip = "", bool playOnAwake = false) {
        SceneObject& o = engine().CreateObject("Speaker");
        auto* s = o.AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = AssetRef<AudioClip>(clip);
        return *s;
    }
    /// Frames (1/60 s) until `source` stops playing; -1 after 600.
    int FramesUntilSilent(const AudioSource& source) {
        for (int frames = 1; frames <= 600; ++frames) {
            Step();
            if (!source.IsPlaying()) return frames;
        }
        return -1;
    }
    const std::vector<AudioPlayRecord>& Plays() { return AudioSystem::Current().Plays(); }
};

// A voice added at run time is quiet until asked; asking for the clip it plays already leaves it playing, another
// clip replaces it from its start.
TEST_F(AudioTest, AVoiceAddedAtRunTimePlaysOnlyWhenAskedAndSwitchesClips) {
    SceneObject& fighter = engine().CreateObject("Fighter");
    AudioSource& voice = *fighter.AddComponent<AudioSource>();  // playOnAwake, but no clip yet
    voice.playOnAwake = false;
    Step();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_FALSE(log.Contains("Play with no clip"));

    voice.clip = AssetRef<AudioClip>("splash");
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    Step(10);
    EXPECT_TRUE(voice.clip == AssetRef<AudioClip>("splash"));
    EXPECT_GT(voice.Time(), 0.1f);

    voice.Stop();
    voice.clip = AssetRef<AudioClip>("pop");
    voice.Play();
    EXPECT_FLOAT_EQ(voice.Time(), 0.0f);
    EXPECT_EQ(FramesUntilSilent(voice), 12);  // 0.19 s
    ASSERT_GE(Plays().size(), 2u);
    EXPECT_EQ(Plays().back().clip, "pop");
    EXPECT_EQ(Plays().back().sourcePath, "/Fighter");
}

TEST_F(AudioTest, ALongRunKeepsTheRecentPlaysOnly) {
    AudioSystem& mixer = AudioSystem::Current();
    const std::size_t limit = AudioSystem::kPlayRecordLimit;
    for (std::size_t i = 0; i <= 2 * limit; ++i) mixer.Record({.clip = "pop", .frame = i});
    ASSERT_EQ(Plays().size(), limit + 1) << "the older half went when twice the limit was reached";
    EXPECT_EQ(Plays().front().frame, limit);
    EXPECT_EQ(Plays().back().frame, 2 * limit);
    EXPECT_EQ(mixer.AudibleCount("pop"), static_cast<int>(limit + 1));
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioSource& source = MakeSource("music");
    source.volume = 0.5f;
    source.Play();
    source.PlayOneShot(AssetRef<AudioClip>("pop"), 0.5f);
    Step(3);
    source.PlayOneShot(AssetRef<AudioClip>("pop"));
    EXPECT_EQ(source.VoiceCount(), 3);

    ASSERT_EQ(Plays().size(), 3u);
    EXPECT_EQ(Plays()[0].clip, "music");
    EXPECT_FALSE(Plays()[0].oneShot);
    EXPECT_TRUE(Plays()[1].oneShot);
    EXPECT_FLOAT_EQ(Plays()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(Plays()[2].volume, 0.5f);
    EXPECT_EQ(Plays()[2].frame, Plays()[1].frame + 3);
    EXPECT_EQ(Plays()[2].sourcePath, "/Speaker");

    Step(9);  // 12 frames (0.2 s) after the first pop: it ends, the second (3 frames younger) plays on
    EXPECT_EQ(source.VoiceCount(), 2);
    Step(3);
    EXPECT_EQ(source.VoiceCount(), 1);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();  // ends every voice
    EXPECT_EQ(source.VoiceCount(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, APlayEndsAfterTheClipsLengthInRealTime) {
    struct Case {
        const char* name;
        float pitch;
        float timeScale;
        int frames;  // at 1/60 s
    };
    const Case cases[] = {
        {"normal", 1.0f, 1.0f, 30},        // 0.49 s: ends in the 30th frame
        {"double pitch", 2.0f, 1.0f, 15},  // half as long
        {"time stopped", 1.0f, 0.0f, 30},  // sound ignores the time scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        AudioSource& source = MakeSource("splash");
        source.pitch = c.pitch;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(FramesUntilSilent(source), c.frames);
        EXPECT_EQ(source.Time(), 0.0f);
        Step(5);
        source.Play();  // a source that went quiet plays as long again
        EXPECT_EQ(FramesUntilSilent(source), c.frames);
        Destroy(source.Object());
    }
    Time::SetTimeScale(1.0f);

    // A looping clip goes round; the listener's pause holds every voice where it is.
    AudioSource& looped = MakeSource("loop");
    looped.loop = true;
    looped.Play();
    Step(45);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 0.25f, 1e-4);
    AudioListener::SetPaused(true);
    Step(30);
    EXPECT_NEAR(looped.Time(), 0.25f, 1e-4);
    AudioListener::SetPaused(false);
    Step(6);
    EXPECT_NEAR(looped.Time(), 0.35f, 1e-4);
}

TEST_F(AudioTest, ADisabledSourceIsSilentAndAMutedOnePlaysUnheard) {
    AudioSource& source = MakeSource("splash");
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(AssetRef<AudioClip>("pop"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Plays().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on /Speaker: cannot play while disabled"));

    source.SetEnabled(true);
    source.mute = true;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_TRUE(Plays()[0].silent);
    EXPECT_EQ(Plays()[0].volume, 0.0f);

    source.mute = false;
    AudioListener::SetVolume(0.0f);  // the listener at 0 silences everything
    source.PlayOneShot(AssetRef<AudioClip>("pop"));
    AudioListener::SetVolume(1.0f);
    source.PlayOneShot(AssetRef<AudioClip>("pop"));
    EXPECT_EQ(AudioSystem::Current().AudibleCount("pop"), 1);
    EXPECT_EQ(AudioSystem::Current().AudibleCount("splash"), 0);

    // Deactivating stops every voice; with play-on-awake, activating plays the clip again.
    source.playOnAwake = true;
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Object().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(AudioSystem::Current().AudibleCount("splash"), 1);
}

TEST_F(AudioTest, ClipsComeFromTheManifestAndBadEntriesAreReported) {
    TempDir content;
    content.Write("assets/clips.json", R"({"coin": {"length": 1.25}, "broken": {"length": -1, "loudness": 3}})");
    EngineOptions options;
    options.contentDir = content.Path();
    options.inMemoryStore = true;
    Engine e(options);
    RegisterAudioComponents(e.Registry());
    RegisterAudioAssetKinds(e.Assets());
    ASSERT_NE(e.Assets().Get<AudioClip>("coin"), nullptr);
    EXPECT_FLOAT_EQ(e.Assets().Get<AudioClip>("coin")->length, 1.25f);

    const AudioClip* broken = e.Assets().Get<AudioClip>("broken");
    ASSERT_NE(broken, nullptr);  // kept as far as it was read
    EXPECT_EQ(broken->length, 0.0f);
    EXPECT_TRUE(log.Contains("content/assets/clips.json"));
    EXPECT_TRUE(log.Contains("expected a length in seconds >= 0"));
    EXPECT_TRUE(log.Contains("unknown member \"loudness\""));

    Scene* scene = e.Scenes().LoadFromText("Sound", R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "clip:coin", "loop": true}]}]})");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(e.Find("/Music")->GetComponent<AudioSource>()->IsPlaying());  // play-on-awake by default
    EXPECT_EQ(AudioSystem::Current().Plays().at(0).clip, "coin");
    EXPECT_EQ(e.Scenes().LoadFromText("Bad", R"({"objects": [{"name": "M", "components": [
        {"type": "AudioSource", "clip": "clip:nothing"}]}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains("nothing"));
}

}  // namespace
}  // namespace engine::test
