#pragma once
// CoverProperties: the cover a going-to-cover fighter has chosen: the cover object, the navigation point behind it
// the fighter runs to, the cover's height (crouch or stand) and the marker recording that this fighter holds it.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {
class TovekAICoverManager;
}

namespace game::TovekAISpace {

struct CoverProperties {
    /// The chosen cover; none while the fighter holds no cover.
    engine::Ref<engine::Transform> cover;
    /// Where the fighter stands behind it (a navigation edge point).
    engine::Vec3 coverPoint{0.0f};
    /// Height of the cover collider's bounds, metres.
    float coverHeight = 0.0f;
    engine::Ref<TovekAICoverManager> coverManager;
};

}  // namespace game::TovekAISpace
