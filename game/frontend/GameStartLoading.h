#pragma once
// GameStartLoading: the splash boot loader. When it starts it shows the logo of the stored language
// ("SelectedLanguage": 0 English, 1 simplified Chinese, 2 Vietnamese; an id without a logo shows none) and loads "Home"
// by name 4 seconds of scaled time later.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameStartLoading final : public engine::Component {
    SOAK_COMPONENT(GameStartLoading)
public:
    /// Seconds of scaled time the splash shows before "Home" loads.
    static constexpr float kSplashSeconds = 4.0f;

    /// One logo per language id.
    std::vector<engine::Ref<engine::SceneObject>> logo;
    /// Shown by ShowrateUS; nothing calls it.
    engine::Ref<engine::SceneObject> RateUsDialogue;

protected:
    void OnStart() override;

private:
    engine::Routine LoadHomeAfterSplash();
    void ShowrateUS();
};

}  // namespace game
