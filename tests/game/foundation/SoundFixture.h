#pragma once
// The fixture of the sound and settings-dialog tests: the game fixture with the clips the scenes name, and the
// mixer's record of what was heard.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "tests/common/GameFixture.h"

namespace game::test {

class SoundFixture : public engine::test::GameFixture {
protected:
    SoundFixture() { RegisterClips(); }

    /// The clips of the scenes below; call again after Restart.
    void RegisterClips() {
        for (const char* name : {"click", "purchase", "coin", "shoot", "kidDie", "slide", "music", "win"})
            engine().Assets().RegisterAsset<engine::AudioClip>(name, engine::AudioClip::Create(0.5f));
    }

    /// Plays of `clip` that were heard since the last ClearHeard.
    int Heard(std::string_view clip) { return engine::AudioSystem::Current().AudibleCount(clip); }
    void ClearHeard() { engine::AudioSystem::Current().ClearPlays(); }
    int Saves() { return engine().Store().SaveCount(); }

    /// A scene's sound controller with every source set; the music source plays its clip when enabled.
    static std::string ControllerObject() {
        return R"(
        { "name": "Sounds", "components": [ { "type": "SoundAndMusicController",
            "buttonClick": "@/Sounds/Click", "gameMusic": "@/Sounds/Music", "CoinPick": "@/Sounds/Coin",
            "StoreItemPurchaseSound": "@/Sounds/Purchase", "kideDie": "@/Sounds/KidDie",
            "water_slide": "@/Sounds/Slide", "waterShoot": "@/Sounds/Shoot" } ],
          "children": [
            { "name": "Click", "components": [ { "type": "AudioSource", "clip": "clip:click", "playOnAwake": false } ] },
            { "name": "Music", "components": [ { "type": "AudioSource", "clip": "clip:music", "loop": true } ] },
            { "name": "Coin", "components": [ { "type": "AudioSource", "clip": "clip:coin", "playOnAwake": false } ] },
            { "name": "Purchase", "components": [ { "type": "AudioSource", "clip": "clip:purchase",
                                                    "playOnAwake": false } ] },
            { "name": "KidDie", "components": [ { "type": "AudioSource", "clip": "clip:kidDie",
                                                  "playOnAwake": false } ] },
            { "name": "Slide", "components": [ { "type": "AudioSource", "clip": "clip:slide", "loop": true,
                                                 "playOnAwake": false } ] },
            { "name": "Shoot", "components": [ { "type": "AudioSource", "clip": "clip:shoot",
                                                 "playOnAwake": false } ] } ] })";
    }
};

}  // namespace game::test
