#pragma once
// OpponentRotator: turns a lookout kid on the spot about its up axis at `rotatingSpeed` degrees per second while it
// is rotating and still has hit points, and sets the kid animator's "DefaultAnimation" (0 while it turns and when
// alerted; another pose only while it stands still).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class OpponentHealthManager;

class OpponentRotator final : public engine::Component {
    SOAK_COMPONENT(OpponentRotator)
public:
    bool isRotating = false;
    /// Degrees per second.
    float rotatingSpeed = 100.0f;
    /// The kid's hit points; empty: found on the kid when it starts.
    engine::Ref<OpponentHealthManager> opponentHealthManager;

    void manageRotating(bool rotating);
    void alertOpponent();
    void setDefaultAnimation(int animation);
    void startRotation() { manageRotating(true); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetDefaultAnimationParameter(int animation);
};

}  // namespace game
