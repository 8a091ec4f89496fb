#pragma once
// SoundAndMusicController: the scene's player of the game's fixed sound effects and of its music. Nearly every
// button click and purchase is heard through it; a scene that uses the game's buttons holds one.
//
// Effects play only while "Sound" reads 1; each plays its source's own clip once as a one-shot (overlapping plays
// mix; the source's volume applies). Music is the `gameMusic` source component itself: PlayMusic enables it,
// MuteMusic disables it; neither looks at the flags. Missing sources make their operations do nothing.
//
// `Instance` is the last controller woken (each scene's own); it is never cleared and reads empty once that
// controller is destroyed.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SoundAndMusicController final : public engine::Component {
    SOAK_COMPONENT(SoundAndMusicController)
public:
    static inline engine::Ref<SoundAndMusicController> Instance;

    /// Button clicks; also the source of playOneShotClip.
    engine::Ref<engine::AudioSource> buttonClick;
    /// The scene's music (enabled = playing, through its play-on-awake). Optional.
    engine::Ref<engine::AudioSource> gameMusic;
    engine::Ref<engine::AudioSource> CoinPick;
    engine::Ref<engine::AudioSource> StoreItemPurchaseSound;
    /// Death of the older kid opponents. Optional.
    engine::Ref<engine::AudioSource> kideDie;
    /// The slide ride's continuous sound. Optional.
    engine::Ref<engine::AudioSource> water_slide;
    engine::Ref<engine::AudioSource> waterShoot;

    void PlayButtonClickSound();
    void PlayStoreItemPurchaseSound();
    void PlayCoinPickSound();
    void PlayWaterShootSound();
    void playkidDieSound();
    /// Starts the slide sound (continuous play of its source).
    void playwater_slideSound();
    /// Stops the slide sound whatever "Sound" reads, so switching sound off mid-ride cannot leave it running.
    void stopwater_slideSound();
    /// Plays `clip` once on the button-click source (the story results' win and lose jingles).
    void playOneShotClip(const engine::AssetRef<engine::AudioClip>& clip);
    void PlayMusic();
    void MuteMusic();
    /// Kept for the scenes that bind it; does nothing.
    void MuteAllSoundsExceptMusic() {}

protected:
    void OnWake() override;
    void OnStart() override;
};

/// A button's click through the live controller; silent while there is none (a scene under test).
inline void PlayClick() {
    if (SoundAndMusicController* sound = SoundAndMusicController::Instance.Get()) sound->PlayButtonClickSound();
}

/// `clip` once through the live controller; silent while there is none.
inline void PlayClip(const engine::AssetRef<engine::AudioClip>& clip) {
    if (SoundAndMusicController* sound = SoundAndMusicController::Instance.Get()) sound->playOneShotClip(clip);
}

}  // namespace game
