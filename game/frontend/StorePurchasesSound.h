#pragma once
// StorePurchasesSound: the purchase and reward sound (quest claims). When it wakes it becomes `Instance` (the last
// woken; never cleared) and takes the audio source of its own object.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class StorePurchasesSound final : public engine::Component {
    SOAK_COMPONENT(StorePurchasesSound)
public:
    static inline engine::Ref<StorePurchasesSound> Instance;

    /// Plays the source's clip; without a source or clip logs a warning and plays nothing.
    void PlayPurchaseSound();

protected:
    void OnWake() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
