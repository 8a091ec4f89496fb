// Sound effects and music of the scene's controller, the volume factors and their first run, volume scaling, and
// the purchase sound of the unlock-alls.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/foundation/SoundManager.h"
#include "tests/game/foundation/SoundFixture.h"

namespace game {
namespace {

using engine::AudioSource;
using engine::Prefs;

// Scenes written as JSON are loaded into the running test engine, frames are stepped where a start
// or an update is needed, and the outcome is read from the mixer's record of plays, from the
// sources or from the preferences. Tests of the controller begin with LoadController, which hands
// back a started controller and an empty record, so later counts start at zero. The state they
// share is global: the static Instance references, the record of plays, and stored values such as
// "Sound", "Music" and the two volume factors. A preference that should affect a component's start
// must therefore be written before its scene is loaded and stepped.
class SoundTest : public test::SoundFixture {
protected:
    // The step has to come before ClearHeard: the music starts in that frame, and its play would
    // otherwise stay in the record and break checks such as the single expected entry of the
    // one-shot test.
    SoundAndMusicController& LoadController() {
        LoadScene(R"({ "objects": [ )" + ControllerObject() + "] }");
        Step();
        ClearHeard();  // the music started
        return *SoundAndMusicController::Instance;
    }
};

struct EffectCase {
    const char* name;
    // A pointer to member lets one table drive the same calls with sound on, with sound off and
    // with no sources set.
    void (SoundAndMusicController::*play)();
    const char* clip;
};

// The first string labels failures, while the last must equal a name given to RegisterClips. The
// two differ for "kid", whose clip is "kidDie".
const std::vector<EffectCase> kEffects = {
    {"click", &SoundAndMusicController::PlayButtonClickSound, "click"},
    {"purchase", &SoundAndMusicController::PlayStoreItemPurchaseSound, "purchase"},
    {"coin", &SoundAndMusicController::PlayCoinPickSound, "coin"},
    {"shoot", &SoundAndMusicController::PlayWaterShootSound, "shoot"},
    {"kid", &SoundAndMusicController::playkidDieSound, "kidDie"},
};

TEST_F(SoundTest, EffectsPlayTheirSourcesClipAsOverlappingOneShotsWhileSoundIsOn) {
    SoundAndMusicController& sounds = LoadController();
    // Both plays of a row happen without a frame between them. The record is not cleared between
    // rows, which works because no two rows share a clip.
    for (const EffectCase& row : kEffects) {
        SCOPED_TRACE(row.name);
        (sounds.*row.play)();
        (sounds.*row.play)();
        EXPECT_EQ(Heard(row.clip), 2);
    }
    // Time has not moved since the two click calls, so both voices are still alive. A source that
    // restarted its clip would report one.
    EXPECT_EQ(Get<AudioSource>("/Sounds/Click").VoiceCount(), 2) << "one-shots overlap";

    ClearHeard();
    // The controller is already running here, so this passes only if the flag is read at the
    // moment of each play and not remembered from the start.
    Prefs::SetInt("Sound", 0);
    for (const EffectCase& row : kEffects) (sounds.*row.play)();
    sounds.playwater_slideSound();
    sounds.playOneShotClip(engine::AssetRef<engine::AudioClip>("win"));
    // The whole record is checked rather than counts per clip, so the slide and "win" are covered
    // too.
    EXPECT_TRUE(engine::AudioSystem::Current().Plays().empty());
}

TEST_F(SoundTest, OneShotClipsPlayOnTheClickSource) {
    SoundAndMusicController& sounds = LoadController();
    sounds.playOneShotClip(engine::AssetRef<engine::AudioClip>("win"));
    // A fatal check, because the lines below index the first entry.
    ASSERT_EQ(engine::AudioSystem::Current().Plays().size(), 1u);
    EXPECT_EQ(engine::AudioSystem::Current().Plays()[0].clip, "win");
    EXPECT_EQ(engine::AudioSystem::Current().Plays()[0].sourcePath, "/Sounds/Click");
}

TEST_F(SoundTest, TheSlideSoundLoopsUntilStoppedAndStopsEvenWithSoundSwitchedOff) {
    SoundAndMusicController& sounds = LoadController();
    sounds.playwater_slideSound();
    // Two seconds is four times the 0.5 the clip was created with, so a source that did not loop
    // would have ended by now.
    Advance(2.0);
    EXPECT_TRUE(Get<AudioSource>("/Sounds/Slide").IsPlaying());

    Prefs::SetInt("Sound", 0);  // switched off mid-ride
    // Stopping must not depend on the sound flag. If it did, switching sound off during the slide
    // would leave the loop running.
    sounds.stopwater_slideSound();
    EXPECT_FALSE(Get<AudioSource>("/Sounds/Slide").IsPlaying());
}

TEST_F(SoundTest, MissingOptionalSourcesMakeTheirOperationsDoNothing) {
    // No source field is set here, so each operation meets an empty reference and has to return
    // without using it.
    LoadScene(R"({ "objects": [ { "name": "Sounds", "components": [ { "type": "SoundAndMusicController" } ] } ] })");
    Step();
    SoundAndMusicController& sounds = *SoundAndMusicController::Instance;
    for (const EffectCase& row : kEffects) (sounds.*row.play)();
    sounds.playwater_slideSound();
    sounds.stopwater_slideSound();
    sounds.PlayMusic();
    sounds.MuteMusic();
    EXPECT_TRUE(engine::AudioSystem::Current().Plays().empty());
}

TEST_F(SoundTest, TheControllerStartsTheMusicByTheStoredMusicFlag) {
    LoadController();
    // The test has stored no "Music" value at this point, so a missing flag counts as on.
    EXPECT_TRUE(Get<AudioSource>("/Sounds/Music").Enabled());
    EXPECT_TRUE(Get<AudioSource>("/Sounds/Music").IsPlaying());

    // Music switched off, then a new scene: its controller starts with the music source disabled.
    Prefs::SetInt("Music", 0);
    LoadScene(R"({ "objects": [ )" + ControllerObject() + "] }", "Next", true);
    Step();
    EXPECT_FALSE(Get<AudioSource>("/Sounds/Music").Enabled());
    EXPECT_FALSE(Get<AudioSource>("/Sounds/Music").IsPlaying());

    // PlayMusic has to enable the source again as well as start it: the music plays although the
    // test stored 0 and the source was disabled.
    SoundAndMusicController::Instance->PlayMusic();
    EXPECT_TRUE(Get<AudioSource>("/Sounds/Music").IsPlaying());
}

TEST_F(SoundTest, TheLastControllerWokenIsTheInstance) {
    LoadScene(R"({ "objects": [
        { "name": "A", "components": [ { "type": "SoundAndMusicController" } ] },
        { "name": "B", "components": [ { "type": "SoundAndMusicController" } ] } ] })");
    // No frame is stepped, so Instance is already set while the scene loads. B wakes after A and
    // replaces it.
    EXPECT_EQ(SoundAndMusicController::Instance.Get(), &Get<SoundAndMusicController>("/B"));
}

// Two sources with different volumes share one setter, so a start volume has to be remembered for
// each of them.
constexpr const char* kScaledSourceObject = R"(
    { "name": "Speaker", "components": [
        { "type": "AudioSource", "clip": "clip:coin", "volume": 0.8, "playOnAwake": false },
        { "type": "AudioSource", "clip": "clip:shoot", "volume": 0.5, "playOnAwake": false },
        { "type": "AudioSourceSetter" } ] })";

TEST_F(SoundTest, BeforeTheFirstRunSetsTheFactorsScaledSourcesAreSilent) {
    LoadScene(std::string(R"({ "objects": [ )") + kScaledSourceObject + "] }");
    Step();
    const auto sources = Object("/Speaker").GetComponents<AudioSource>();
    // With no factor stored, the sound factor reads as 0, and 0.8 * 0 and 0.5 * 0 are exactly 0.
    EXPECT_EQ(sources[0]->volume, 0.0f);
    EXPECT_EQ(sources[1]->volume, 0.0f);

    // The speaker stays alive through this load, and its source pointers are read again at the
    // end.
    LoadScene(R"({ "objects": [ { "name": "SoundService", "components": [ { "type": "SoundManager" } ] } ] })", "Boot");
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f) << "the set-up runs when the manager starts, not when it wakes";
    Step();
    EXPECT_EQ(Prefs::GetInt("FirstTimeSoundManager"), 1);
    EXPECT_EQ(SoundManager::SoundVolume(), 1.0f);
    EXPECT_EQ(SoundManager::MusicVolume(), 1.0f);
    // One more frame lets the setter apply the new factor whichever component updated first in the
    // previous one: 0.8 * 1 and 0.5 * 1.
    Step();
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.8f);
    EXPECT_FLOAT_EQ(sources[1]->volume, 0.5f);
}

TEST_F(SoundTest, ScaledSourcesFollowTheirOwnFactorEveryFrame) {
    Prefs::SetFloat("soundVolume", 0.5f);
    Prefs::SetFloat("musicVolume", 0.25f);
    LoadScene(R"({ "objects": [
        { "name": "Effects", "components": [ { "type": "AudioSource", "volume": 0.8, "playOnAwake": false },
                                             { "type": "AudioSourceSetter" } ] },
        { "name": "Tune", "components": [ { "type": "AudioSource", "volume": 0.8, "playOnAwake": false },
                                          { "type": "AudioSourceSetter", "sourceType": "MusicSource" } ] },
        { "name": "Plain", "components": [ { "type": "AudioSourceSetter" } ] } ] })");
    Step();
    // 0.8 * 0.5 gives 0.4 here, and 0.8 * 0.25 gives 0.2 for the tune. "Plain" has a setter but no
    // source, which must be harmless.
    EXPECT_FLOAT_EQ(Get<AudioSource>("/Effects").volume, 0.4f);
    EXPECT_FLOAT_EQ(Get<AudioSource>("/Tune").volume, 0.2f);

    Prefs::SetFloat("musicVolume", 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Get<AudioSource>("/Tune").volume, 0.8f) << "scaled from its volume at start, not its last one";

    // A change within the tolerance is left alone.
    Get<AudioSource>("/Tune").volume = 0.8f + 5e-7f;
    Step();
    // The comparison is exact on purpose: had the setter written 0.8 back, the small difference
    // would be gone and this would fail.
    EXPECT_EQ(Get<AudioSource>("/Tune").volume, 0.8f + 5e-7f);
}

TEST_F(SoundTest, OnlyTheFirstSoundManagerStaysAndALaterRunKeepsTheStoredFactors) {
    LoadScene(R"({ "objects": [ { "name": "SoundService", "components": [ { "type": "SoundManager" } ] } ] })", "Boot");
    Step();
    SoundManager* first = SoundManager::Instance.Get();
    LoadScene(R"({ "objects": [ { "name": "LateService", "components": [ { "type": "SoundManager" } ] } ] })", "Home",
              true);
    Step(2);
    EXPECT_EQ(SoundManager::Instance.Get(), first);
    EXPECT_EQ(engine().Find("LateService"), nullptr);
    ASSERT_NE(engine().Find("SoundService"), nullptr);

    SoundManager::SetSoundVolume(0.0f);
    // The stored factors survive the restart but the registered clips do not. A repeated first-run
    // set-up would show as a sound volume of 1 instead of the stored 0.
    Restart();
    RegisterClips();
    LoadScene(R"({ "objects": [ { "name": "SoundService", "components": [ { "type": "SoundManager" } ] } ] })");
    Step();
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f) << "the first-run set-up ran only once";
    EXPECT_EQ(SoundManager::MusicVolume(), 1.0f);
}

TEST_F(SoundTest, PlayBtnSoundPlaysTheButtonClipOnTheSoundSource) {
    LoadScene(R"({ "objects": [ { "name": "SoundService",
        "components": [ { "type": "SoundManager", "soundAudioSource": "@/SoundService/Fx", "btnSound": "clip:click" } ],
        "children": [ { "name": "Fx", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] } ] })");
    Get<SoundManager>("/SoundService").PlayBtnSound();
    EXPECT_EQ(Heard("click"), 1);
    // The source has no clip in the scene, so the manager must have assigned btnSound to it.
    EXPECT_EQ(Get<AudioSource>("/SoundService/Fx").clip.Name(), "click");
}

TEST_F(SoundTest, UnlockAllsPlayThePurchaseSoundOnceAndNotWhenAlreadyUnlocked) {
    LoadController();
    struct Case {
        void (*unlock)();
        const char* name;
    };
    const std::vector<Case> table = {
        {GameSettings::UnlockAllWeapons, "weapons"}, {GameSettings::UnlockAllPlayers, "players"},
        {GameSettings::UnlockAllGlasses, "glasses"}, {GameSettings::UnlockAllHair, "hair"},
        {GameSettings::UnlockAllEyes, "eyes"},       {GameSettings::UnlockAllLevels, "levels"},
    };
    // Each row unlocks twice: the first call changes something and plays the sound, the second
    // finds nothing left to unlock, so the count is 1. The rows share the "purchase" clip, which
    // is why the record is cleared for each.
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        ClearHeard();
        row.unlock();
        row.unlock();
        EXPECT_EQ(Heard("purchase"), 1);
    }
}

}  // namespace
}  // namespace game
