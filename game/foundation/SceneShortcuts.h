#pragma once
// Null-safe shortcuts for the scene references components hold: content may leave any of them unset, and a missing
// object or label is then skipped rather than a crash. `Localized` answers with the key itself while no localisation
// manager is live (a scene under test, or one that runs before the boot scene).

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"

namespace game {

/// Shows or hides `object` when it is set.
inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Sets the text of `label` when it is set.
inline void SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (label) label->text = value;
}

/// The text of `key` in the current language, or `key` itself while no localisation manager is live.
inline std::string Localized(std::string_view key) {
    LocalizationManager* texts = LocalizationManager::Instance.Get();
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

}  // namespace game
