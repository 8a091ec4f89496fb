#pragma once
// SoundsManager: the older screens' sound player. When it starts it adds one audio source per set clip to its own
// object (button click, event), which playSound restarts; the unlock and event one-shots play on the event source.
// `Instance` is the last woken; never cleared.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/BasicSoundType.h"

namespace game {

class SoundsManager final : public engine::Component {
    SOAK_COMPONENT(SoundsManager)
public:
    static inline engine::Ref<SoundsManager> Instance;

    engine::AssetRef<engine::AudioClip> buttonClickSound;
    engine::AssetRef<engine::AudioClip> eventSound;
    engine::AssetRef<engine::AudioClip> unlockSound;

    /// Stops the sound's source and, when `play`, starts it again; other values do nothing.
    void playSound(BasicSoundType type, bool play);
    void playButtonSound() { playSound(BasicSoundType::ButtonSound, true); }
    void UnlockAllSound();
    void PlayEventSound();

    engine::AudioSource* ButtonClickSource() const { return buttonClickAudioSource.Get(); }
    engine::AudioSource* EventSource() const { return eventSoundAudioSource.Get(); }

protected:
    void OnWake() override { Instance = SelfRef<SoundsManager>(); }
    void OnStart() override;

private:
    engine::Ref<engine::AudioSource> AddSource(const engine::AssetRef<engine::AudioClip>& clip);

    engine::Ref<engine::AudioSource> buttonClickAudioSource;
    engine::Ref<engine::AudioSource> eventSoundAudioSource;
};

}  // namespace game
