/*
 * Clears the whole icon set before showing one pick, so an earlier choice does not linger. A
 * picked entry that is empty leaves nothing showing.
 */
#include "game/foundation/RandomIcon.h"

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"

namespace game {

void RandomIcon::ChooseRandom() {
    if (icons.empty()) return;
    for (const auto& icon : icons)
        if (icon) icon->SetActive(false);
    if (const auto& chosen = icons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(icons.size())))])
        chosen->SetActive(true);
}

REFLECT_COMPONENT(RandomIcon, FIELDS(icons), OPERATIONS(ChooseRandom));

}  // namespace game
