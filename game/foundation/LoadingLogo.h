#pragma once
// LoadingLogo: the boot logo of the stored language. When it wakes it shows the logo at index "SelectedLanguage";
// an id without a logo shows none.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LoadingLogo final : public engine::Component {
    SOAK_COMPONENT(LoadingLogo)
public:
    /// One logo object per language id.
    std::vector<engine::Ref<engine::SceneObject>> logo;
    /// Carried setting; never read. [seconds]
    float delay = 2.0f;

    /// Activates the logo of the stored language.
    void LoadLogo();
    /// Deactivates this component's own object (bound in the scene).
    void DisableObject();

protected:
    void OnWake() override { LoadLogo(); }
};

}  // namespace game
