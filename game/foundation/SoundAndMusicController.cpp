/*
 * Plays the scene's fixed effects and switches its music on or off. Most effects go through
 * PlayOwnClipOnce, which checks the Sound flag and the source; the slide sound and playOneShotClip
 * make the same checks themselves. Music follows the Music flag only at start, after which callers
 * such as SettingsController must call PlayMusic or MuteMusic.
 */
#include "game/foundation/SoundAndMusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "game/foundation/PrefKeys.h"

namespace game {

namespace {

// Read from the store on every call, so a change in the settings applies to the next effect
// without any notification.
bool SoundOn() {
    return keys::Get(keys::Sound) == 1;
}

/// One play of the source's own clip, when sound is on and the source is set.
void PlayOwnClipOnce(const engine::Ref<engine::AudioSource>& source) {
    if (!SoundOn() || !source) return;
    source->PlayOneShot(source->clip);
}

}  // namespace

void SoundAndMusicController::OnWake() {
    Instance = SelfRef<SoundAndMusicController>();
}

void SoundAndMusicController::OnStart() {
    if (keys::Get(keys::Music) == 1)
        PlayMusic();
    else
        MuteMusic();
}

void SoundAndMusicController::PlayButtonClickSound() {
    PlayOwnClipOnce(buttonClick);
}
void SoundAndMusicController::PlayStoreItemPurchaseSound() {
    PlayOwnClipOnce(StoreItemPurchaseSound);
}
void SoundAndMusicController::PlayCoinPickSound() {
    PlayOwnClipOnce(CoinPick);
}
void SoundAndMusicController::PlayWaterShootSound() {
    PlayOwnClipOnce(waterShoot);
}
void SoundAndMusicController::playkidDieSound() {
    PlayOwnClipOnce(kideDie);
}

// Uses Play instead of a one-shot, since this sound runs on until stopwater_slideSound ends it.
void SoundAndMusicController::playwater_slideSound() {
    if (SoundOn() && water_slide) water_slide->Play();
}

void SoundAndMusicController::stopwater_slideSound() {
    if (water_slide) water_slide->Stop();
}

void SoundAndMusicController::playOneShotClip(const engine::AssetRef<engine::AudioClip>& clip) {
    // The clip borrows the buttonClick source, so without that source nothing is heard even when
    // the clip is valid.
    if (SoundOn() && buttonClick) buttonClick->PlayOneShot(clip);
}

void SoundAndMusicController::PlayMusic() {
    if (gameMusic) gameMusic->SetEnabled(true);
}

void SoundAndMusicController::MuteMusic() {
    if (gameMusic) gameMusic->SetEnabled(false);
}

REFLECT_COMPONENT(SoundAndMusicController,
                  FIELDS(buttonClick, gameMusic, CoinPick, StoreItemPurchaseSound, kideDie, water_slide, waterShoot),
                  OPERATIONS(PlayButtonClickSound, PlayStoreItemPurchaseSound, PlayCoinPickSound, PlayWaterShootSound,
                             playkidDieSound, playwater_slideSound, stopwater_slideSound, PlayMusic, MuteMusic,
                             MuteAllSoundsExceptMusic));

}  // namespace game
