#pragma once
// Scene markers carried by the older kid opponents' models, with no behaviour of their own: the default pose, the
// footstep hook and the cover gizmo settings of the level editor.

#include "engine/core/Component.h"

namespace game {

class CoverOpponentDefaultAnimation final : public engine::Component {
    SOAK_COMPONENT(CoverOpponentDefaultAnimation)
};

class NPCFootStepManager final : public engine::Component {
    SOAK_COMPONENT(NPCFootStepManager)
};

class CoverPlayerGizmos final : public engine::Component {
    SOAK_COMPONENT(CoverPlayerGizmos)
public:
    bool drawLine = true;
    bool isCrouchTransform = false;
};

}  // namespace game
