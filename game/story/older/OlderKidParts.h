#pragma once
// Small lookups shared by the older kid opponents' components: the kid's animator and tagged descendants.

#include <string_view>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game::olderkid {

/// The first object tagged `tag` below `from` (inactive ones included, depth first), or null.
engine::Transform* FindTagged(const engine::Transform& from, std::string_view tag);
/// The first animator on or below the kid's root.
engine::Animator* KidAnimator(const engine::Transform& anyPartOfTheKid);

}  // namespace game::olderkid
