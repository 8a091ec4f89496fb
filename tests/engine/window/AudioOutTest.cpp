// Sound out: the mix of overlapping voices, and the faults (no device, a clip with no sound file).

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRegistry.h"
#include "engine/window/AudioOut.h"
#include "tests/common/EngineFixture.h"

namespace engine {
namespace {

// A clip of constant ones makes the mix easy to predict: each output sample a voice reaches is
// worth exactly its volume, so a sum over the output tells how long the voice played.
std::shared_ptr<const std::vector<float>> Ones(size_t count) {
    return std::make_shared<const std::vector<float>>(count, 1.0f);
}

TEST(MixVoicesTest, VoicesOverlapAtTheirVolumeAndPitchAndLoopsWrap) {
    struct Case {
        const char* what;
        float volume, pitch;
        bool loop;
        float expectedSum;  // over 8 output samples of a 4-sample clip of ones
        bool remains;
    };
    // Four input samples last 4 / pitch output samples: at pitch 2 they fill two outputs (sum 2),
    // at pitch 0.5 all eight (sum 8). The loop wraps once and fills eight as well, while plain
    // gives 4 * 0.5 = 2.
    const Case cases[] = {
        {"plain", 0.5f, 1.0f, false, 2.0f, false},
        {"double pitch ends sooner", 1.0f, 2.0f, false, 2.0f, false},
        {"half pitch lasts twice as long", 1.0f, 0.5f, false, 8.0f, false},
        {"a loop keeps going", 1.0f, 1.0f, true, 8.0f, true},
    };
    for (const Case& c : cases) {
        std::vector<Voice> voices(1);
        voices[0].samples = Ones(4);
        voices[0].volume = c.volume;
        voices[0].pitch = c.pitch;
        voices[0].loop = c.loop;
        std::vector<float> out(8, 0.0f);
        MixVoices(voices, out.data(), 8);
        float sum = 0.0f;
        for (float s : out) sum += s;
        EXPECT_FLOAT_EQ(sum, c.expectedSum) << c.what;
        // MixVoices drops finished voices from the vector. The half-pitch voice uses its last
        // input just as the output ends, and must be gone too, not left for the next call.
        EXPECT_EQ(voices.size(), c.remains ? 1u : 0u) << c.what;
    }
    // Both voices outlast the four outputs, so they overlap throughout: 1.0 from the first at its
    // default volume plus 0.25 from the second. The sum passes 1.0 without being clamped.
    std::vector<Voice> two(2);
    two[0].samples = Ones(8);
    two[1].samples = Ones(8);
    two[1].volume = 0.25f;
    std::vector<float> out(4, 0.0f);
    MixVoices(two, out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 1.25f);  // overlapping plays add up
}

class AudioOutTest : public test::EngineFixture {
protected:
    AudioOutTest() {
        AddRegistration([](ComponentRegistry& r) { RegisterAudioComponents(r); });
        engine().Assets().RegisterAsset<AudioClip>("splash", AudioClip::Create(0.5f));
    }
};

TEST_F(AudioOutTest, WithNoDeviceTheGamePlaysSilentAndSaysSoOnce) {
    // SDL takes its audio driver from this variable, so it must be set before AudioOut is built. A
    // name that matches no driver makes opening the device fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioOut sound(test::ProjectContentDir() / "assets" / "clips");
    // The environment belongs to the whole process and outlasts this test, so a usable driver is
    // named again once the constructor has run.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(sound.HasDevice());
    EXPECT_EQ(log.Count("playing silent"), 1);
    SceneObject& o = engine().CreateObject("Speaker");
    auto* source = o.AddComponent<AudioSource>();
    source->PlayOneShot(AssetRef<AudioClip>("splash"));
    Step();
    sound.Update();  // nothing to play on, and nothing more said
    EXPECT_EQ(log.Count("playing silent"), 1);
}

TEST_F(AudioOutTest, AClipWithoutASoundFileIsNamedOnceAndPlaysSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An empty folder: the clip "splash" is registered as an asset, but no sound file for it can
    // be found here.
    test::TempDir clips;
    AudioOut sound(clips.Path());
    ASSERT_TRUE(sound.HasDevice()) << "the dummy driver always opens";
    SceneObject& o = engine().CreateObject("Speaker");
    auto* source = o.AddComponent<AudioSource>();
    // Three plays of the same clip, each with its own Update, so a warning given per play would be
    // counted three times below.
    for (int i = 0; i < 3; ++i) {
        source->PlayOneShot(AssetRef<AudioClip>("splash"));
        Step();
        sound.Update();
    }
    EXPECT_EQ(log.Count("\"splash\""), 1);
}

}  // namespace
}  // namespace engine
