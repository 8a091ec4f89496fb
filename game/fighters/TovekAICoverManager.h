#pragma once
// TovekAICoverManager: the marker on a cover object saying which fighter holds it. The going-to-cover behaviour
// adds it to a cover the first time the cover is chosen, sets `occupiedBy` while it holds the cover and clears it
// when it lets go; a cover held by another fighter is never chosen, so two fighters never share one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class TovekAICoverManager final : public engine::Component {
    SOAK_COMPONENT(TovekAICoverManager)
public:
    /// The fighter holding this cover, or none.
    engine::Ref<engine::Transform> occupiedBy;

    /// Whether a fighter other than `fighter` holds the cover.
    bool HeldByOther(const engine::Transform& fighter) const;
};

}  // namespace game
