#pragma once
// SmoothCamTransition: the turret camera's move to the gun store's close view and back. Decision 1 blends the local
// pose from the start pose to the end pose over `transitionDuration`; on arrival every stone in the air is removed
// and time stops (the store is open). Decision 2 blends back and restores normal time. Time keeps running during the
// move to the store (frame updates still run at time scale 0, so the move back needs normal time, which closing the
// store sets first).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class SmoothCamTransition final : public engine::Component {
    SOAK_COMPONENT(SmoothCamTransition)
public:
    static inline engine::Ref<SmoothCamTransition> Instance;

    engine::Vec3 startPosition{-0.0514f, 1.07f, -2.86f};
    engine::Vec3 endPosition{-0.0514f, 1.07f, -1.9f};
    /// Local Euler angles, degrees.
    engine::Vec3 startRotation{12.2f, 0.0f, 0.0f};
    engine::Vec3 endRotation{28.09f, 0.0f, 0.0f};
    /// Seconds. [> 0]
    float transitionDuration = 1.0f;
    float transitionTime = 0.0f;
    bool shouldTransit = false;
    /// 1: to the store view, 2: back, 0: none.
    int transitionDecision = 0;
    /// Progress in [0, 1].
    float t = 0.0f;

    /// Starts a move (1 or 2) from the beginning.
    void StartTransition(int decision);
    void ManageTransition();
    void ClearAllStones();

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void Blend(engine::Vec3 fromPosition, engine::Vec3 toPosition, engine::Vec3 fromEuler, engine::Vec3 toEuler);
};

}  // namespace game
