#pragma once
// WatchAdRevive: a level's revive dialog. Revive stops the game (time scale 0) and shows the dialog; AdCompleted
// hides it and restores the time scale; NoThanks starts the loading screen's simulated load of "MainMenu" and leaves
// the time scale at 0 for the next scene to restore (the bar, in scaled time, stands still until then).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WatchAdRevive final : public engine::Component {
    SOAK_COMPONENT(WatchAdRevive)
public:
    static inline engine::Ref<WatchAdRevive> Instance;

    engine::Ref<engine::SceneObject> watchAdDialogue;

    void Revive();
    void WatchAd() {}
    void AdCompleted();
    void NoThanks();

protected:
    void OnEnable() override { Instance = SelfRef<WatchAdRevive>(); }
};

}  // namespace game
