#pragma once
// AddressableSceneManager: the run-long service that loads, preloads, activates and unloads scenes named by asset
// references, keeps the load handles of the scenes it loaded, and offers the plain return to "Home" by name.
//
// Load handles are the engine's asynchronous scene loads (engine::AsyncOperation). A handle is "valid" while its
// scene is still loaded: a single-mode load of any scene unloads the others, and a handle whose scene went that way
// is simply forgotten the next time it is met. Every routine polls its operation once per frame; none blocks.
//
// Collections (keyed by the reference's key text, exact and case-sensitive):
//  - loadedScenes:    scenes this service loaded (or activated) and has not unloaded;
//  - preloadedScenes: scenes loaded additively and held before activation;
//  - loadingScenes:   references with a load, preload or activation in progress.
// An entry moves preload -> preloadedScenes -> (activation) -> loadedScenes -> (unload) -> removed; a direct load
// goes straight to loadedScenes. Loading a scene already in loadedScenes unloads the old copy first.
//
// Completions get whether the load succeeded: a failed load logs "Failed to load scene: <key>", hides the loading
// screen and still calls the completion, with false, so that callers waiting for it go on and nothing that depends on
// the new scene (unloading the previous one, say) runs as if it had loaded.
//
// Unloading a preloaded scene that was never activated forgets it: it never appears. (The engine cannot cancel a
// held load yet, so the held request itself stays parked, unbuilt, until shutdown.)
//
// A second request for a reference that is loading is refused with "Scene is already loading: <key>" and its
// completion is never called; that holds for preloads too, so two preloads of one scene cannot leave an orphaned
// held load behind.
//
// Singleton: the first instance becomes `Instance` and survives scene loads; a later copy destroys its own object.
// The loading screen must sit under this object (or elsewhere in the persistent scene) to outlive scene loads.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/AssetReference.h"

namespace game {

class AddressableSceneManager final : public engine::Component {
    SOAK_COMPONENT(AddressableSceneManager)
public:
    /// Called once a load or activation ends; the argument says whether the scene is now loaded.
    using LoadCompletion = std::function<void(bool succeeded)>;

    static inline engine::Ref<AddressableSceneManager> Instance;

    /// Carried for scene set-ups; the return to Home loads it by name instead.
    AssetReference homeSceneReference;
    /// The cover-mode scene that LoadCoverScene loads. Required by scenes that bind LoadCoverScene.
    AssetReference coverSceneReference;
    /// Shown while an asset-referenced load runs. Optional.
    engine::Ref<engine::SceneObject> loadingScreen;

    /// Loads the scene in `mode` (activated on load). Empty reference: error "Scene reference is null", no
    /// completion. Already loading: warning "Scene is already loading: <key>", no completion.
    void LoadScene(const AssetReference& sceneReference, engine::LoadSceneMode mode, LoadCompletion OnComplete = {});
    /// Unloads a loaded or preloaded scene and forgets it; unknown: warning "Scene not found to unload: <key>".
    void UnloadScene(const AssetReference& sceneReference);
    /// Starts unloading every loaded, then every preloaded scene except `sceneToSkip`; does not wait.
    void UnloadAllScenes(const AssetReference& sceneToSkip);
    /// Loads "Home" by name in single mode at the end of the frame: no asset system, no loading screen.
    void LoadHomeScene();
    /// Unloads every other scene this service loaded, then loads `coverSceneReference` in single mode.
    void LoadCoverScene();
    /// Loads the scene additively and holds it before activation. Logs "Scene preloaded: <key>" when ready.
    void PreloadScene(const AssetReference& sceneReference);
    /// Activates a preloaded scene, or else loads it as LoadScene does.
    void LoadPreloadedOrNormal(const AssetReference& sceneReference, engine::LoadSceneMode mode,
                               LoadCompletion OnComplete = {});
    bool IsSceneLoaded(const AssetReference& sceneReference) const;
    bool IsScenePreloaded(const AssetReference& sceneReference) const;
    /// Whether a load, preload or activation of the reference is in progress.
    bool IsSceneLoading(const AssetReference& sceneReference) const;
    void ShowLoadingScreen();
    void HideLoadingScreen();
    /// Kept for the scenes that bind it; the screen shows no progress. Does nothing.
    void UpdateLoadingScreenProgress(float progress);

protected:
    void OnWake() override;

private:
    /// The scene of a handle while it is loaded; null once it was unloaded (or before it was activated).
    static engine::Scene* LoadedSceneOf(const engine::AsyncOperation& handle);
    /// Records a finished load (and activates it in single mode), or logs its failure; the scene, or null.
    engine::Scene* RecordLoad(const std::string& key, const engine::AsyncOperation& handle, engine::LoadSceneMode mode);

    engine::Routine LoadRoutine(AssetReference sceneReference, engine::LoadSceneMode mode, LoadCompletion onComplete);
    engine::Routine PreloadRoutine(AssetReference sceneReference);
    engine::Routine ActivateRoutine(AssetReference sceneReference, engine::AsyncOperation handle,
                                    engine::LoadSceneMode mode, LoadCompletion onComplete);
    engine::Routine HomeOrCoverRoutine(AssetReference sceneReference);

    std::map<std::string, engine::AsyncOperation> loadedScenes;
    std::map<std::string, engine::AsyncOperation> preloadedScenes;
    std::set<std::string> loadingScenes;
};

}  // namespace game
