/*
 * Fills an empty list once from the object's own components, then restarts each entry that still
 * exists; later enablings reuse the list.
 */
#include "game/foundation/TweenPlayOnEnable.h"

#include "engine/content/Reflect.h"

namespace game {

void TweenPlayOnEnable::OnEnable() {
    if (animations.empty())
        for (engine::TweenAnimation* animation : Object().GetComponents<engine::TweenAnimation>())
            animations.emplace_back(animation);
    for (const auto& animation : animations)
        if (animation) animation->Restart();
}

REFLECT_COMPONENT(TweenPlayOnEnable, FIELDS(animations));

}  // namespace game
