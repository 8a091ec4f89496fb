/*
 * Searches a kid's transform tree, downwards by tag for a part and from the root for the animator.
 */
#include "game/story/older/OlderKidParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game::olderkid {

engine::Transform* FindTagged(const engine::Transform& from, std::string_view tag) {
    for (int i = 0; i < from.ChildCount(); ++i) {
        engine::Transform* child = from.GetChild(i);
        if (child->Object().CompareTag(tag)) return child;
        // A child's whole subtree is searched before its next sibling, and `from` itself is not
        // tested.
        if (engine::Transform* below = FindTagged(*child, tag)) return below;
    }
    return nullptr;
}

engine::Animator* KidAnimator(const engine::Transform& anyPartOfTheKid) {
    return anyPartOfTheKid.Root().Object().GetComponentInChildren<engine::Animator>(true);
}

}  // namespace game::olderkid
