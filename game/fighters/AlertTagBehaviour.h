#pragma once
// AlertTagBehaviour: the behaviour of an alert tag (TovekAI::vision.alertTags[i].behaviourScript), enabled in
// `sawAlertTag` when the fighter saw an object carrying that tag. Once per enable it plays the tag's clip
// (`audioIndex` in the AlertTags list) and may call the fighters around (`callRange` on `otherAgentsLayers`; unless
// `callPassesColliders`, only those a ray from the fighter's sight height reaches first): each called fighter turns
// alert and walks to the object's position (or a random point near it). The fighter plays `onSightAnim` for
// `onSightDuration`, walks to the object with the alert patrol's speeds and animations when `checkLocation` (from
// where it stands when the object cannot be reached), plays `reachedLocationAnim` for `reachedLocationDuration` and
// turns alert. It needs an AlertStateBehaviour on the object; without one it logs so once per enable and waits.

#include <string>

#include "engine/content/LayerMask.h"
#include "engine/core/Ref.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace game {

class AlertStateBehaviour;

class AlertTagBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(AlertTagBehaviour)
public:
    /// Walk to the seen object.
    bool checkLocation = false;
    std::string onSightAnim;
    /// Seconds. [>= 0]
    float onSightDuration = 3.0f;
    std::string reachedLocationAnim;
    /// Seconds. [>= 0]
    float reachedLocationDuration = 2.0f;
    /// Seconds. [>= 0]
    float animT = 0.25f;
    bool playAudio = false;
    /// Index of the clip in the fighter's AlertTags list. [>= 0]
    int audioIndex = 0;
    bool callOtherAgents = false;
    /// Metres. [>= 0]
    float callRange = 10.0f;
    bool showCallRange = false;  ///< Editor drawing; not read.
    engine::LayerMask otherAgentsLayers = engine::LayerMask::Everything();
    /// Calls reach fighters behind walls.
    bool callPassesColliders = false;
    /// Called fighters walk to a random point near the object.
    bool randomizeCallPosition = false;

    /// Calls the fighters around once (see the top).
    void CallOtherAgents();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateExit() override;

private:
    void Reset();
    /// Whether a call from `fighter` reaches `other` (through walls, or by the first ray hit).
    bool CallReaches(TovekAI& fighter, const engine::Collider& otherCollider, const engine::SceneObject& other) const;
    engine::Vec3 CallPosition(TovekAI& fighter) const;

    engine::Ref<AlertStateBehaviour> alertBehaviour;
    bool audioPlayed = false;
    bool calledAgents = false;
    bool onSightDone = false;
    bool warnedMissingAlert_ = false;
    float _durationTimer = 0.0f;
    float onSightTimer = 0.0f;
};

}  // namespace game
