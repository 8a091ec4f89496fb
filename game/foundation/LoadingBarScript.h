#pragma once
// LoadingBarScript: the loading screen of a menu or level scene. It shows a full-screen panel, fills a bar in fixed
// steps and then loads a scene by name; the bar is simulated and does not follow the real loading progress.
//
// Simulated load by name (LoadNewScene), in scaled time, so it stands still while the time scale is 0:
//   fill 0; then fills 0.1, 0.2, ... up to just above 1.0 (p += 0.1 in single precision while p < 1; the bar clamps
//   to 1), each followed by 0.05 s; fill 1 and 0.2 s more; then the scene is loaded in single mode, replacing this
//   one (with this component) at the end of that frame. About 0.7 s in all.
// Asset-referenced variant (LoadAddressableScene): screen on; fills 0.1 to 0.9 in nine 0.05 s steps; one frame; hands
// the scene to AddressableSceneManager, whose completion unloads the given "scene to unload" once the load succeeded
// (a failed load unloads nothing); one frame; fill 1 and 0.2 s. It does not wait for the load nor hide the screen.
//
// `Instance` is the last one woken; it is never cleared and reads empty once that screen's scene is gone.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssetReference.h"

namespace game {

class LoadingBarScript final : public engine::Component {
    SOAK_COMPONENT(LoadingBarScript)
public:
    static inline engine::Ref<LoadingBarScript> Instance;

    /// The label under the bar; scene data, not changed by the screen.
    engine::Ref<engine::Text> loadingText;
    /// The bar, a filled image taken from 0 to 1. Optional: without it the load still runs.
    engine::Ref<engine::Image> loadingBar;
    /// The full-screen panel shown while loading. Optional.
    engine::Ref<engine::SceneObject> loadingScreen;
    /// Logos that ActivateLogo hides.
    std::vector<engine::Ref<engine::SceneObject>> logo;
    /// Written by the boot preset; the screen itself never reads it.
    bool loadOnStart = false;
    /// The scene LoadAsyncScene loads.
    std::string sceneName;
    /// Carried settings; never read.
    bool isExtraDelay = false;
    int extraDelay = 0;
    /// Written by the boot preset; never read here.
    bool isCustomStartOfGame = false;
    /// Carried reference; never read.
    engine::Ref<engine::SceneObject> customGameStart;
    /// The scene LoadSceneAddressableAsync loads.
    AssetReference sceneToLoadReference;
    /// The scene unloaded once that default load succeeded. Optional.
    AssetReference sceneToUnloadReference;

    /// Click sound, loading screen on (its root canvas drawn as an overlay), then the simulated load.
    void LoadScene(const std::string& sceneName);
    /// Click sound, loading screen on (root canvas overlay), then the scene loads at the end of the frame, no bar.
    void LoadSceneNoAsync(const std::string& sceneName);
    /// The simulated load alone: no sound, and the loading screen is left as it is.
    void LoadSceneAsync(const std::string& sceneName);
    /// The simulated load of `sceneName` (the field).
    void LoadAsyncScene();
    /// "CoverSceneUpdate" when "Mode_Selection" reads 1, otherwise "Gameplay", through LoadScene.
    void PlayGame();
    /// Loading screen on (root canvas overlay); loads nothing.
    void LoadWithOutScene();
    /// Hides every object of `logo`.
    void ActivateLogo();
    /// The asset-referenced variant with the two reference fields, in single mode.
    void LoadSceneAddressableAsync();
    /// The asset-referenced variant with the given scenes; an empty `sceneToLoad` uses the two reference fields.
    void LoadSceneAddressableAsyncByAssetReference(const AssetReference& sceneToLoad,
                                                   const AssetReference& sceneToUnload, engine::LoadSceneMode mode);

    /// The simulated load by name as a routine, for callers that start it on this screen themselves.
    engine::Routine LoadNewScene(std::string sceneToLoad);

protected:
    void OnWake() override;

private:
    engine::Routine LoadAddressableScene(AssetReference sceneToLoad, AssetReference sceneToUnload,
                                         engine::LoadSceneMode mode);
    void SetFill(float amount);
    /// Loading screen on; the canvas of its root object, if any, drawn as a screen overlay.
    void ShowScreenAsOverlay();
};

}  // namespace game
