#pragma once
// KeyManager: the run-long key wallet ("Keys", not flushed). Placed once, in the boot scene: it keeps no guard
// against a second copy (the newest one woken is `Instance`). Granting keys shows the overlay's key pop-up, flies a
// key and plays a sound; the static events carry the new total to the overlay and the shop's key label.

#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/PrefKeys.h"

namespace game {

class KeyManager final : public engine::Component {
    SOAK_COMPONENT(KeyManager)
public:
    static inline engine::Ref<KeyManager> Instance;
    /// Raised with the new key total. Raised before the store is written: listeners read the argument.
    static inline engine::Event<int> OnKeysIncreased;
    static inline engine::Event<int> OnKeysDecreased;
    static constexpr std::string_view KEY_PREF = keys::Keys.name;

    /// Where the flying key is created. Optional (the key is then a root).
    engine::Ref<engine::SceneObject> keyRewardParent;
    /// The flying key. Optional.
    engine::TemplateRef keyPrefab;
    /// Taken from its own object when it wakes. Optional.
    engine::Ref<engine::AudioSource> keyAudioSource;

    int GetKeys() const;
    void AddKeys(int amount);
    /// Spends `amount` keys; false (with "Not enough keys!") when fewer are held.
    bool UseKey(int amount);

protected:
    void OnWake() override;
};

}  // namespace game
