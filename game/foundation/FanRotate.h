#pragma once
// FanRotate: while `canRotate`, turns its object by (x, y, z) degrees about its local axes every frame (per frame,
// not per second). StartRotation/StopRotation switch it on and off.

#include "engine/core/Component.h"

namespace game {

class FanRotate final : public engine::Component {
    SOAK_COMPONENT(FanRotate)
public:
    /// Degrees per frame about local x, y and z.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    /// Switch `canRotate` on when it starts.
    bool startRotationOnStart = false;
    bool canRotate = false;

    void StartRotation();
    void StopRotation();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
