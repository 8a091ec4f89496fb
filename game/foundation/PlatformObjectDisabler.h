#pragma once
// PlatformObjectDisabler: hides its object and its associated objects on one target platform. It checks every time
// it is enabled, against the platform of the run-long GameSettings.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameSettings.h"

namespace game {

class PlatformObjectDisabler final : public engine::Component {
    SOAK_COMPONENT(PlatformObjectDisabler)
public:
    GameSettings::PlatformType disableOnPlatform = GameSettings::PlatformType::Android;
    /// Hidden together with its own object.
    std::vector<engine::Ref<engine::SceneObject>> associatedObjects;
    /// Carried for the scenes that set it; not used (the run-long GameSettings::Instance is read).
    engine::Ref<GameSettings> gameSettings;

    /// On `disableOnPlatform` hides its own object and every associated object; elsewhere does nothing. Without a
    /// live GameSettings it logs a warning and does nothing.
    void Check();

protected:
    void OnEnable() override;
};

}  // namespace game
