#pragma once
// BulletScriptForScreenshots: a bullet for staged shots that flies straight along its own forward axis at
// `bulletSpeed`. Logs "bullet" when it starts.

#include "engine/core/Component.h"

namespace game {

class BulletScriptForScreenshots final : public engine::Component {
    SOAK_COMPONENT(BulletScriptForScreenshots)
public:
    /// Metres per second.
    float bulletSpeed = 0.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
