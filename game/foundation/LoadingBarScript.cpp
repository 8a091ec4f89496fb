/*
 * Drives a loading bar by timed routines instead of real load progress. The entry points differ in
 * whether they play the click and show the screen first. Those that load by name end in
 * Scenes::Load, with or without the stepped bar, while the asset-referenced ones hand their scene
 * to AddressableSceneManager and finish the bar without waiting for it. The bar and the screen are
 * optional, so their uses are guarded.
 */
#include "game/foundation/LoadingBarScript.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/AddressableSceneManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

namespace {

/// Seconds each step of the bar is shown. [scaled time]
constexpr double kStepSeconds = 0.05;
/// Seconds the full bar is shown before the load. [scaled time]
constexpr double kFullBarSeconds = 0.2;
/// How much one step adds to the bar.
constexpr float kStep = 0.1f;
/// Where the asset-referenced variant stops stepping before it hands over.
constexpr float kAddressableStop = 0.9f;

constexpr std::string_view kCoverScene = "CoverSceneUpdate";
constexpr std::string_view kStoryScene = "Gameplay";

}  // namespace

void LoadingBarScript::OnWake() {
    Instance = SelfRef<LoadingBarScript>();
}

void LoadingBarScript::SetFill(float amount) {
    if (loadingBar) loadingBar->SetFillAmount(amount);
}

void LoadingBarScript::ShowScreenAsOverlay() {
    if (!loadingScreen) return;
    loadingScreen->SetActive(true);
    // The canvas is looked up on the topmost ancestor alone, so a canvas lower down keeps its
    // render mode.
    engine::SceneObject* root = loadingScreen.Get();
    while (root->Parent()) root = root->Parent();
    if (auto* canvas = root->GetComponent<engine::Canvas>())
        canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
}

void LoadingBarScript::LoadScene(const std::string& sceneToLoad) {
    PlayClick();
    ShowScreenAsOverlay();
    StartRoutine(LoadNewScene(sceneToLoad));
}

void LoadingBarScript::LoadSceneNoAsync(const std::string& sceneToLoad) {
    PlayClick();
    ShowScreenAsOverlay();
    engine::Scenes::Load(sceneToLoad, engine::LoadSceneMode::Single);
}

void LoadingBarScript::LoadSceneAsync(const std::string& sceneToLoad) {
    StartRoutine(LoadNewScene(sceneToLoad));
}

void LoadingBarScript::LoadAsyncScene() {
    StartRoutine(LoadNewScene(sceneName));
}

void LoadingBarScript::PlayGame() {
    LoadScene(std::string(keys::Get(keys::ModeSelection) == 1 ? kCoverScene : kStoryScene));
}

void LoadingBarScript::LoadWithOutScene() {
    ShowScreenAsOverlay();
}

void LoadingBarScript::ActivateLogo() {
    for (const auto& object : logo)
        if (object) object->SetActive(false);
}

// The name is taken by value because the routine outlives the call that starts it; a reference to
// the caller's string could dangle after the first wait.
engine::Routine LoadingBarScript::LoadNewScene(std::string sceneToLoad) {
    SetFill(0.0f);
    float progress = kStep;
    SetFill(progress);
    co_await engine::Wait(kStepSeconds);
    // The fill of 0.1 was set above, so nine passes follow. Adding in single precision gives about
    // 1.0000001 after the ninth, which ends the loop: ten waits of 0.05 s and the 0.2 s below make
    // 0.7 s.
    while (progress < 1.0f) {
        progress += kStep;
        SetFill(progress);
        co_await engine::Wait(kStepSeconds);
    }
    SetFill(1.0f);
    co_await engine::Wait(kFullBarSeconds);
    engine::Scenes::Load(sceneToLoad, engine::LoadSceneMode::Single);
}

void LoadingBarScript::LoadSceneAddressableAsync() {
    StartRoutine(LoadAddressableScene({}, {}, engine::LoadSceneMode::Single));
}

void LoadingBarScript::LoadSceneAddressableAsyncByAssetReference(const AssetReference& sceneToLoad,
                                                                 const AssetReference& sceneToUnload,
                                                                 engine::LoadSceneMode mode) {
    StartRoutine(LoadAddressableScene(sceneToLoad, sceneToUnload, mode));
}

engine::Routine LoadingBarScript::LoadAddressableScene(AssetReference sceneToLoad, AssetReference sceneToUnload,
                                                       engine::LoadSceneMode mode) {
    if (loadingScreen) loadingScreen->SetActive(true);
    SetFill(0.0f);
    float progress = kStep;
    SetFill(progress);
    co_await engine::Wait(kStepSeconds);
    // Starting at 0.1, eight passes reach about 0.9000001, just above the single-precision 0.9, so
    // the bar shows nine fills and waits 0.45 s before the handover.
    while (progress < kAddressableStop) {
        progress += kStep;
        SetFill(progress);
        co_await engine::Wait(kStepSeconds);
    }
    co_await engine::NextFrame();

    // An empty target replaces both references together, so a sceneToUnload passed with it is
    // dropped. LoadSceneAddressableAsync relies on this by passing two empty ones.
    if (!sceneToLoad) {
        sceneToLoad = sceneToLoadReference;
        sceneToUnload = sceneToUnloadReference;
    }
    if (AddressableSceneManager::Instance) {
        // The completion may run after this screen's scene is gone: it holds the reference, not this component.
        AddressableSceneManager::Instance->LoadScene(sceneToLoad, mode, [sceneToUnload](bool succeeded) {
            // The manager is checked again because it may be gone by the time the load completes.
            if (!succeeded || !sceneToUnload || !AddressableSceneManager::Instance) return;
            AddressableSceneManager::Instance->UnloadScene(sceneToUnload);
        });
    } else {
        engine::Log::Error("LoadingBarScript on {}: no AddressableSceneManager to load \"{}\"", Object().Path(),
                           sceneToLoad.RuntimeKey());
    }

    // This also runs after the error branch, so the bar fills to 1 even when no load was started.
    co_await engine::NextFrame();
    SetFill(1.0f);
    co_await engine::Wait(kFullBarSeconds);
}

REFLECT_COMPONENT(LoadingBarScript,
                  FIELDS(loadingText, loadingBar, loadingScreen, logo, loadOnStart, sceneName, isExtraDelay, extraDelay,
                         isCustomStartOfGame, customGameStart, sceneToLoadReference, sceneToUnloadReference),
                  OPERATIONS(LoadScene, LoadSceneNoAsync, LoadSceneAsync, LoadAsyncScene, PlayGame, LoadWithOutScene,
                             ActivateLogo, LoadSceneAddressableAsync));

}  // namespace game
