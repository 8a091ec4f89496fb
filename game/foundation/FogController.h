#pragma once
// FogController: `changeDelay` seconds after it starts (scaled time), switches the scene's fog on in linear mode
// from `newFogStart` to `newFogEnd` (a level that fades into the distance after its opening).

#include "engine/core/Component.h"

namespace game {

class FogController final : public engine::Component {
    SOAK_COMPONENT(FogController)
public:
    /// Metres from the camera where the fog begins.
    float newFogStart = 10.0f;
    /// Metres from the camera where the fog is full. [> newFogStart]
    float newFogEnd = 50.0f;
    /// Scaled seconds from start to the change. [>= 0]
    float changeDelay = 9.0f;

protected:
    void OnStart() override;

private:
    void ChangeFog();
};

}  // namespace game
