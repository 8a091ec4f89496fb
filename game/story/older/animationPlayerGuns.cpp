/*
 * Shows one gun out of a list, chosen by the saved weapon number used directly as an index.
 */
#include "game/story/older/animationPlayerGuns.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void animationPlayerGuns::OnStart() {
    for (const auto& gun : guns) {
        if (gun) gun->SetActive(false);
    }
    const int weapon = keys::Get(keys::SelectedWeapon);
    // The range is tested before the list is indexed, as the saved number need not match this
    // character's list.
    if (weapon < 0 || weapon >= static_cast<int>(guns.size()) || !guns[weapon]) {
        engine::Log::Warning("animationPlayerGuns on {}: no gun for SelectedWeapon {}", Object().Path(), weapon);
        return;
    }
    guns[weapon]->SetActive(true);
}

REFLECT_COMPONENT(animationPlayerGuns, FIELDS(guns));

}  // namespace game
