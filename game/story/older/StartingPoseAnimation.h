#pragma once
// StartingPoseAnimation: a character of the pose cinematic: which pose it strikes (written as the animator int
// "Pose" by StartingPoseAnimHandler) and, when its `playerIndex` is above 0, the animator int "PlayerIndex" set when
// it starts.

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"

namespace game {

class StartingPoseAnimation final : public engine::Component {
    SOAK_COMPONENT(StartingPoseAnimation)
public:
    enum class StartingPoseEnum {
        Idle = 0,
        CrouchIdle = 1,
        IdleHappy = 2,
        Strafe = 3,
        JumpingJacks = 4,
        Cover = 5,
        PistolFire = 6,
        KidIdle = 7
    };

    StartingPoseEnum startingPoseEnum = StartingPoseEnum::Idle;
    int playerIndex = -1;

protected:
    void OnStart() override;
};

REFLECT_ENUM(StartingPoseAnimation::StartingPoseEnum, Idle, CrouchIdle, IdleHappy, Strafe, JumpingJacks, Cover,
             PistolFire, KidIdle);

}  // namespace game
