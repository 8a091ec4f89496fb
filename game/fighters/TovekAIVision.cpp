/*
 * Looks up and edits the alert-tag list and registers the vision records, with their value limits,
 * for reflection. VisionCheck() gets an index from the lookup and SawAlertTag() uses it on the
 * same list, so entries must not move between the two. Tags that are also hostile are blanked, not
 * erased, which keeps the positions stable.
 */
#include "game/fighters/TovekAIVision.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game::TovekAISpace {

int Vision::GetAlertTagIndex(std::string_view tag) const {
    for (size_t i = 0; i < alertTags.size(); ++i)
        if (!alertTags[i].alertTag.empty() && alertTags[i].alertTag == tag) return static_cast<int>(i);
    return -1;
}

void Vision::DisableAllAlertBehaviours() {
    for (AlertTags& entry : alertTags)
        if (entry.behaviourScript) entry.behaviourScript->SetEnabled(false);
}

void Vision::CheckHostileAndAlertItemEqual(bool /*dialogue*/) {
    // With hostile tag "Enemy", the alert tags "Enemy" and "Noise" become "" and "Noise"; "Noise"
    // keeps index 1 and the lookup passes over the blank.
    for (AlertTags& entry : alertTags)
        for (const std::string& hostile : hostileTags)
            if (!hostile.empty() && entry.alertTag == hostile) entry.alertTag.clear();
}

REFLECT_RECORD(normalVision, FIELDS(coneAngle, sightRange), RULES(Between(coneAngle, 0, 360), AtLeast(sightRange, 0)));
REFLECT_RECORD(alertVision, FIELDS(coneAngle, sightRange), RULES(Between(coneAngle, 0, 360), AtLeast(sightRange, 0)));
REFLECT_RECORD(attackVision, FIELDS(coneAngle, sightRange, alwaysApply),
               RULES(Between(coneAngle, 0, 360), AtLeast(sightRange, 0)));
REFLECT_RECORD(AlertTags, FIELDS(alertTag, behaviourScript, fallBackTag));
REFLECT_RECORD(Vision,
               FIELDS(layersToDetect, hostileAndAlertLayers, hostileTags, alertTags, visionDuringNormalState,
                      visionDuringAlertState, visionDuringAttackState, useMinLevel, sightLevel, maxSightLevel, head,
                      pulseRate, multiRayVision, showNormalVision, showAlertVision, showAttackVision,
                      showMaxSightLevel),
               RULES(AtLeast(pulseRate, 0)));

}  // namespace game::TovekAISpace
