#pragma once
// EnemyDefaultBehaviour: the pose a cover enemy holds until it is alerted. The animator integer
// "Default Behaviour" receives the value + 1 (0 is the controller's "no pose"). Values are numbered from 0 in this
// order; content names them or gives the number.

#include "engine/content/EnumInfo.h"

namespace game {

enum class EnemyDefaultBehaviour {
    Idle1,
    Idle2,
    Idle3,
    IdleHappy,
    Talk1,
    Talk2,
    Wave,
    AirSquat,
    CanCan,
    Cheering,
    ChickenDance,
    CrossJumpRotation,
    DwarfIdle,
    DwarfIdle2,
    HokeyPokey,
    JabToElbowPunch,
    KettlebellSwing,
    NervouslyLookingAround,
    ShoulderRubbing,
    Shuffling,
    SillyDancing,
    SillyDancing2,
    Surprised,
    WarmingUp,
    LayingDown,
    SitTalking,
    SittingIdle,
    SitShooting,
    SitTalking2,
    AskingQuestion,
    BicepCurl,
    BicycleCrunch,
    BreakdanceFootworkToIdle,
    CowMilking,
    FallenIdle,
    HangingIdle,
    MaleSittingPose,
    PullPlant,
    SittingIdleGround,
    SittingLegMove,
    SleepRolling,
    TalkingOnPhone,
    Typing,
    Watering,
    Zubrikan,
};
REFLECT_ENUM(EnemyDefaultBehaviour, Idle1, Idle2, Idle3, IdleHappy, Talk1, Talk2, Wave, AirSquat, CanCan, Cheering,
             ChickenDance, CrossJumpRotation, DwarfIdle, DwarfIdle2, HokeyPokey, JabToElbowPunch, KettlebellSwing,
             NervouslyLookingAround, ShoulderRubbing, Shuffling, SillyDancing, SillyDancing2, Surprised, WarmingUp,
             LayingDown, SitTalking, SittingIdle, SitShooting, SitTalking2, AskingQuestion, BicepCurl, BicycleCrunch,
             BreakdanceFootworkToIdle, CowMilking, FallenIdle, HangingIdle, MaleSittingPose, PullPlant,
             SittingIdleGround, SittingLegMove, SleepRolling, TalkingOnPhone, Typing, Watering, Zubrikan);

}  // namespace game
