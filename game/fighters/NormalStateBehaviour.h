#pragma once
// NormalStateBehaviour: the calm patrol, the slot of `normal` (see PatrolBehaviour for the cycle). Ambient clips are
// of type NormalState. The distracted reaction borrows its speeds and animations while returning to `normal`.

#include "game/fighters/PatrolBehaviour.h"

namespace game {

class NormalStateBehaviour final : public PatrolBehaviour {
    SOAK_COMPONENT(NormalStateBehaviour)
};

}  // namespace game
