/*
 * Shows the boot logo picked by the stored language id and leaves the other logos as the scene set
 * them.
 */
#include "game/foundation/LoadingLogo.h"

#include "engine/content/Reflect.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void LoadingLogo::LoadLogo() {
    const int language = keys::Get(keys::SelectedLanguage);
    // Both bounds are checked before the cast to size_t, which would turn -1 into a huge index.
    // With three logos, ids 0 to 2 pass.
    if (language < 0 || language >= static_cast<int>(logo.size())) return;
    if (engine::SceneObject* shown = logo[static_cast<size_t>(language)].Get()) shown->SetActive(true);
}

void LoadingLogo::DisableObject() {
    Object().SetActive(false);
}

REFLECT_COMPONENT(LoadingLogo, FIELDS(logo, delay), OPERATIONS(LoadLogo, DisableObject));

}  // namespace game
