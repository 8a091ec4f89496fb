/*
 * Holds the key count in the stored prefs and announces each change through static events. AddKeys
 * and UseKey both read the held count first and pass the new total to listeners, so a label can
 * update without querying the wallet.
 */
#include "game/frontend/KeyManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/PersistantUIManager.h"

namespace game {

void KeyManager::OnWake() {
    Instance = SelfRef<KeyManager>();
    KeepAcrossSceneLoads();
    keyAudioSource = GetComponent<engine::AudioSource>();
}

int KeyManager::GetKeys() const {
    return keys::Get(keys::Keys);
}

void KeyManager::AddKeys(int amount) {
    const int held = GetKeys();
    if (PersistantUIManager::instance) PersistantUIManager::instance->ShowKeyRewardPanel();
    if (keyPrefab.IsSet()) engine::Instantiate(keyPrefab, keyRewardParent.Get());
    // With 5 keys held and 2 added, listeners receive 7 while GetKeys still returns 5. A listener
    // must not change the count here, as the later write stores the total worked out beforehand.
    OnKeysIncreased.Raise(held + amount);
    if (keyAudioSource) keyAudioSource->Play();
    keys::Set(keys::Keys, held + amount);
    engine::Log::Info("Added {} keys. Total Keys: {}", amount, held + amount);
}

bool KeyManager::UseKey(int amount) {
    const int held = GetKeys();
    // Holding exactly the amount is enough: 1 key held and 1 spent leaves 0. A refusal writes
    // nothing and raises no event.
    if (held < amount) {
        engine::Log::Info("Not enough keys!");
        return false;
    }
    // Here the store is written before the event, the reverse of AddKeys, so listeners find the
    // new count in both places.
    keys::Set(keys::Keys, held - amount);
    OnKeysDecreased.Raise(held - amount);
    engine::Log::Info("Used {} key(s). Remaining Keys: {}", amount, held - amount);
    return true;
}

REFLECT_COMPONENT(KeyManager, FIELDS(keyRewardParent, keyPrefab));

}  // namespace game
