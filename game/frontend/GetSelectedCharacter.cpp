/*
 * Matches a row of character pictures to the stored selection on each enabling.
 */
#include "game/frontend/GetSelectedCharacter.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/GameSettings.h"

namespace game {

void GetSelectedCharacter::OnEnable() {
    // Ids count from 1 and indices from 0: id 3 shows picture 2, and id 0 gives -1, which matches
    // none.
    const int selected = GameSettings::SelectedPlayerId() - 1;
    for (size_t i = 0; i < characterImage.size(); ++i) {
        if (characterImage[i]) characterImage[i]->SetActive(static_cast<int>(i) == selected);
    }
}

REFLECT_COMPONENT(GetSelectedCharacter, FIELDS(characterImage));

}  // namespace game
