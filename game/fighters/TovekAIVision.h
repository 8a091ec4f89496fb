#pragma once
// The fighter's vision settings (TovekAI::vision) and the records it is made of: one cone per group of states and
// the alert tags. The sensing itself is TovekAI's (TovekAISenses.cpp); these records only hold settings and the
// few helpers that act on the alert-tag list.
//
// Cone and range by state: normal -> visionDuringNormalState; alert, sawAlertTag, returningToAlert ->
// visionDuringAlertState; attack -> visionDuringAttackState when it alwaysApply's or an enemy is set, else the alert
// one; goingToCover, surprised -> visionDuringAttackState; distracted -> the previous state's (attack always with the
// attack cone), else nothing; hit and death never look.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Transform;
}

namespace game::TovekAISpace {

/// The cone used in `normal`.
struct normalVision {
    SOAK_RECORD(normalVision)
    /// Full opening of the view cone, degrees. [0, 360]
    float coneAngle = 90.0f;
    /// Metres. [>= 0]
    float sightRange = 10.0f;
};

/// The cone used in `alert`, `sawAlertTag` and `returningToAlert`.
struct alertVision {
    SOAK_RECORD(alertVision)
    /// Full opening of the view cone, degrees. [0, 360]
    float coneAngle = 100.0f;
    /// Metres. [>= 0]
    float sightRange = 15.0f;
};

/// The cone used in `goingToCover`, `surprised`, and in `attack` (see the top).
struct attackVision {
    SOAK_RECORD(attackVision)
    /// Full opening of the view cone, degrees. [0, 360]
    float coneAngle = 360.0f;
    /// Metres. [>= 0]
    float sightRange = 20.0f;
    /// Use this cone in `attack` even while no enemy is set.
    bool alwaysApply = true;
};

/// A tag that sends the fighter to investigate the object carrying it.
struct AlertTags {
    SOAK_RECORD(AlertTags)
    std::string alertTag;
    /// Enabled while the fighter handles this tag (state `sawAlertTag`); it is not one of the fighter's nine slots.
    engine::Ref<engine::Component> behaviourScript;
    /// Given to the seen object so that it is not reported again; empty means "Untagged".
    std::string fallBackTag;
};

struct Vision {
    SOAK_RECORD(Vision)
    /// Layers that can block a line of sight (obstacles).
    engine::LayerMask layersToDetect = engine::LayerMask::Everything();
    /// Layers the overlap spheres search: enemies and alert-tag objects.
    engine::LayerMask hostileAndAlertLayers;
    /// Tags of enemies.
    std::vector<std::string> hostileTags;
    std::vector<AlertTags> alertTags;
    normalVision visionDuringNormalState;
    alertVision visionDuringAlertState;
    attackVision visionDuringAttackState;
    /// Outside attack, goingToCover and surprised, targets whose nearest point is near the feet are not seen.
    bool useMinLevel = true;
    /// Height of sight above the centre, metres.
    float sightLevel = 1.0f;
    /// Extra height of sight above `sightLevel`, metres.
    float maxSightLevel = 0.0f;
    /// The head whose forward direction is the view direction; none: the fighter itself.
    engine::Ref<engine::Transform> head;
    /// Frames skipped between two vision checks (the check runs every pulseRate + 1 frames). [>= 0]
    int pulseRate = 10;
    /// Three rays to each collider of a candidate instead of one ray to its own collider.
    bool multiRayVision = true;
    // Editor drawing switches; carried for level designers, not read by the game.
    bool showNormalVision = true;
    bool showAlertVision = false;
    bool showAttackVision = false;
    bool showMaxSightLevel = false;

    /// Index of the first non-empty alert tag equal to `tag`, else -1.
    int GetAlertTagIndex(std::string_view tag) const;
    /// Disables every filled behaviourScript.
    void DisableAllAlertBehaviours();
    /// Blanks every alert tag equal to a non-empty hostile tag (a tag is hostile or alerting, never both).
    /// `dialogue` only matters in the editor; it is carried and ignored.
    void CheckHostileAndAlertItemEqual(bool dialogue = false);
};

}  // namespace game::TovekAISpace
