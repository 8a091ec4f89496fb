#pragma once
// LoadingBarScriptNormal: the boot loader with a bar. When it starts the bar is full at once and, `extraDelay`
// seconds of scaled time later, LoadSceneAdditive brings up "Home" (by name, single mode, through the run-long
// scene loader; without one it loads "Home" by name itself and says so).
//
// `Instance` is the last loader woken; it is never cleared.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class LoadingBarScriptNormal final : public engine::Component {
    SOAK_COMPONENT(LoadingBarScriptNormal)
public:
    static inline engine::Ref<LoadingBarScriptNormal> Instance;

    /// The bar, a filled image. Optional.
    engine::Ref<engine::Image> loadingBar;
    /// Shown by LoadNormal. Optional.
    engine::Ref<engine::SceneObject> loadingScreen;
    /// The scene LoadNormal loads.
    std::string sceneName;
    /// Seconds of scaled time between the start and the load of "Home". [>= 0]
    int extraDelay = 0;

    /// Loads "Home" by name in single mode.
    void LoadSceneAdditive();

protected:
    void OnWake() override { Instance = SelfRef<LoadingBarScriptNormal>(); }
    void OnStart() override;

private:
    /// Shows the loading screen and loads `sceneName` in single mode; kept for scenes, nothing calls it.
    void LoadNormal();
};

}  // namespace game
