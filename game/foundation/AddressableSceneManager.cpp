/*
 * Loads, preloads and unloads scenes by the key of their asset reference, and remembers what is
 * where. A key is in loadingScenes while a routine works on it, in preloadedScenes while a load is
 * held before activation, and in loadedScenes once RecordLoad() has accepted the result. The
 * public methods check these records and then start a routine that spans several frames. Because
 * other calls can change the records while a routine waits, routines look entries up again by key
 * after each wait.
 */
#include "game/foundation/AddressableSceneManager.h"

#include <memory>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

// Predicates given to engine::Until are named locals here, never lambdas written inside the co_await: g++ 12
// destroys a lambda temporary of a co_await expression twice, which corrupts what it captured.

namespace {

/// The name of the Home scene, loaded by name rather than through a reference.
constexpr std::string_view kHomeScene = "Home";

// Copies the keys so that callers can erase entries, or wait between steps, while they loop.
template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace

void AddressableSceneManager::OnWake() {
    // The first manager stays: a later one destroys its own object and leaves Instance alone.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(Object());
        return;
    }
    Instance = SelfRef<AddressableSceneManager>();
    // A Single load replaces the scene this object came from, and the records and running routines
    // have to outlive that.
    KeepAcrossSceneLoads();
}

engine::Scene* AddressableSceneManager::LoadedSceneOf(const engine::AsyncOperation& handle) {
    // An invalid, unfinished or failed operation gives null, so callers need to test only the
    // pointer.
    return handle.Valid() && handle.IsDone() && handle.Succeeded() ? handle.GetScene() : nullptr;
}

engine::Scene* AddressableSceneManager::RecordLoad(const std::string& key, const engine::AsyncOperation& handle,
                                                   engine::LoadSceneMode mode) {
    engine::Scene* scene = LoadedSceneOf(handle);
    if (scene) {
        loadedScenes[key] = handle;
        // An additive load leaves the active scene as it was.
        if (mode == engine::LoadSceneMode::Single) engine::Scenes::SetActive(*scene);
    } else {
        engine::Log::Error("Failed to load scene: {}", key);
    }
    return scene;
}

void AddressableSceneManager::LoadScene(const AssetReference& sceneReference, engine::LoadSceneMode mode,
                                        LoadCompletion OnComplete) {
    if (!sceneReference) {
        engine::Log::Error("Scene reference is null");
        return;
    }
    // A refused request ends here without calling OnComplete; callers that wait for the callback
    // must check loadingScenes first.
    if (loadingScenes.contains(sceneReference.RuntimeKey())) {
        engine::Log::Warning("Scene is already loading: {}", sceneReference.RuntimeKey());
        return;
    }
    StartRoutine(LoadRoutine(sceneReference, mode, std::move(OnComplete)));
}

// The reference is taken by value because the routine continues after the caller has returned and
// its argument may be gone.
engine::Routine AddressableSceneManager::LoadRoutine(AssetReference sceneReference, engine::LoadSceneMode mode,
                                                     LoadCompletion onComplete) {
    const std::string key = sceneReference.RuntimeKey();
    loadingScenes.insert(key);
    ShowLoadingScreen();

    // A scene already loaded under this key is unloaded first, so the load replaces it instead of
    // adding a second copy.
    if (auto old = loadedScenes.find(key); old != loadedScenes.end()) {
        engine::AsyncOperation oldHandle = old->second;
        if (engine::Scene* scene = LoadedSceneOf(oldHandle)) {
            engine::AsyncOperation unload = engine::Scenes::UnloadAsync(*scene);
            co_await unload;
        }
        // Erased by key, not through `old`, because that entry may have been removed during the
        // wait.
        loadedScenes.erase(key);
    }

    engine::AsyncOperation handle = engine::Scenes::LoadAsync(key, mode);
    co_await handle;

    engine::Scene* scene = RecordLoad(key, handle, mode);
    HideLoadingScreen();
    // The key is freed before the callback runs, so the callback may request the same scene again.
    loadingScenes.erase(key);
    if (onComplete) onComplete(scene != nullptr);
}

void AddressableSceneManager::UnloadScene(const AssetReference& sceneReference) {
    if (!sceneReference) return;
    const std::string& key = sceneReference.RuntimeKey();
    if (auto it = loadedScenes.find(key); it != loadedScenes.end()) {
        // The unload is started but not awaited, and the record goes at once: IsSceneLoaded()
        // turns false before the scene has finished unloading.
        if (engine::Scene* scene = LoadedSceneOf(it->second)) engine::Scenes::UnloadAsync(*scene);
        loadedScenes.erase(it);
    } else if (auto held = preloadedScenes.find(key); held != preloadedScenes.end()) {
        // A held preload never activates once it is dropped here.
        preloadedScenes.erase(held);
    } else {
        engine::Log::Warning("Scene not found to unload: {}", key);
    }
}

void AddressableSceneManager::UnloadAllScenes(const AssetReference& sceneToSkip) {
    const std::string& skip = sceneToSkip.RuntimeKey();
    // Loops over a copy of the keys because entries are erased on the way.
    for (const std::string& key : KeysOf(loadedScenes)) {
        if (key == skip) continue;
        if (engine::Scene* scene = LoadedSceneOf(loadedScenes[key])) engine::Scenes::UnloadAsync(*scene);
        loadedScenes.erase(key);
    }
    for (const std::string& key : KeysOf(preloadedScenes))
        if (key != skip) preloadedScenes.erase(key);
}

void AddressableSceneManager::LoadHomeScene() {
    // Goes straight to the engine, so it makes no entry in loadedScenes and shows no loading
    // screen.
    engine::Scenes::Load(kHomeScene, engine::LoadSceneMode::Single);
}

void AddressableSceneManager::LoadCoverScene() {
    if (!coverSceneReference) {
        engine::Log::Error("Scene reference is null");
        return;
    }
    StartRoutine(HomeOrCoverRoutine(coverSceneReference));
}

engine::Routine AddressableSceneManager::HomeOrCoverRoutine(AssetReference sceneReference) {
    const std::string key = sceneReference.RuntimeKey();
    ShowLoadingScreen();
    for (const std::string& other : KeysOf(loadedScenes)) {
        // The target's own old copy is left to LoadRoutine(), which unloads it before loading.
        if (other == key) continue;
        auto it = loadedScenes.find(other);
        if (it == loadedScenes.end()) continue;  // unloaded meanwhile by another routine
        engine::AsyncOperation handle = it->second;
        if (engine::Scene* scene = LoadedSceneOf(handle)) {
            engine::AsyncOperation unload = engine::Scenes::UnloadAsync(*scene);
            co_await unload;
        }
        loadedScenes.erase(other);
    }
    // LoadScene() would refuse this key without calling back, and the wait below would never end.
    if (loadingScenes.contains(key)) {
        HideLoadingScreen();
        co_return;
    }
    // Shared by the callback and the predicate, which run at different times; it is set after
    // success and failure alike, so a failed load also ends the wait.
    auto finished = std::make_shared<bool>(false);
    LoadScene(sceneReference, engine::LoadSceneMode::Single, [finished](bool) { *finished = true; });
    auto loadEnded = [finished] { return *finished; };
    co_await engine::Until(loadEnded);
    HideLoadingScreen();
}

void AddressableSceneManager::PreloadScene(const AssetReference& sceneReference) {
    if (!sceneReference) return;
    const std::string& key = sceneReference.RuntimeKey();
    if (preloadedScenes.contains(key)) {
        engine::Log::Info("Scene already preloaded: {}", key);
        return;
    }
    // Preloads and normal loads share loadingScenes, so one key cannot be in both at once.
    if (loadingScenes.contains(key)) {
        engine::Log::Warning("Scene is already loading: {}", key);
        return;
    }
    StartRoutine(PreloadRoutine(sceneReference));
}

engine::Routine AddressableSceneManager::PreloadRoutine(AssetReference sceneReference) {
    const std::string key = sceneReference.RuntimeKey();
    loadingScenes.insert(key);
    engine::AsyncOperation handle = engine::Scenes::LoadAsync(key, engine::LoadSceneMode::Additive);
    // Keeps the scene from activating when its data is ready; ActivateRoutine() lifts this later.
    handle.SetAllowSceneActivation(false);
    // A held load is ready once it reports 0.9; a load that cannot happen is done (and failed) at once.
    auto ready = [handle] { return handle.IsDone() || handle.Progress() >= 0.9f; };
    co_await engine::Until(ready);
    // Not done here means the load reached 0.9 and is being held, so its handle is kept. An
    // invalid or finished operation at this point is a failure.
    if (handle.Valid() && !handle.IsDone()) {
        preloadedScenes[key] = handle;
        engine::Log::Info("Scene preloaded: {}", key);
    } else {
        engine::Log::Error("Failed to preload scene: {}", key);
    }
    loadingScenes.erase(key);
}

void AddressableSceneManager::LoadPreloadedOrNormal(const AssetReference& sceneReference, engine::LoadSceneMode mode,
                                                    LoadCompletion OnComplete) {
    if (!sceneReference) return;
    const std::string& key = sceneReference.RuntimeKey();
    auto held = preloadedScenes.find(key);
    // Without a held preload this becomes an ordinary load, with the loading screen.
    if (held == preloadedScenes.end()) {
        LoadScene(sceneReference, mode, std::move(OnComplete));
        return;
    }
    // The preload entry remains during activation, so a second request for the same scene gets
    // this far and is stopped here.
    if (loadingScenes.contains(key)) {
        engine::Log::Warning("Scene is already loading: {}", key);
        return;
    }
    StartRoutine(ActivateRoutine(sceneReference, held->second, mode, std::move(OnComplete)));
}

// Receives its own copy of the handle, so activation does not depend on the entry in
// preloadedScenes surviving the wait.
engine::Routine AddressableSceneManager::ActivateRoutine(AssetReference sceneReference, engine::AsyncOperation handle,
                                                         engine::LoadSceneMode mode, LoadCompletion onComplete) {
    const std::string key = sceneReference.RuntimeKey();
    loadingScenes.insert(key);
    handle.SetAllowSceneActivation(true);
    co_await handle;
    // Dropped only after activation has ended; after a failure the key is then in neither record,
    // and the next request loads from scratch.
    preloadedScenes.erase(key);
    engine::Scene* scene = RecordLoad(key, handle, mode);
    loadingScenes.erase(key);
    if (onComplete) onComplete(scene != nullptr);
}

bool AddressableSceneManager::IsSceneLoaded(const AssetReference& sceneReference) const {
    return loadedScenes.contains(sceneReference.RuntimeKey());
}

bool AddressableSceneManager::IsScenePreloaded(const AssetReference& sceneReference) const {
    return preloadedScenes.contains(sceneReference.RuntimeKey());
}

// True during a normal load, during a preload until it is held or fails, and during the activation
// of a held scene.
bool AddressableSceneManager::IsSceneLoading(const AssetReference& sceneReference) const {
    return loadingScenes.contains(sceneReference.RuntimeKey());
}

void AddressableSceneManager::ShowLoadingScreen() {
    // The screen is optional; without one, loads run the same way with nothing shown.
    if (loadingScreen) loadingScreen->SetActive(true);
}

void AddressableSceneManager::HideLoadingScreen() {
    if (loadingScreen) loadingScreen->SetActive(false);
}

void AddressableSceneManager::UpdateLoadingScreenProgress(float /*progress*/) {}

REFLECT_COMPONENT(AddressableSceneManager, FIELDS(homeSceneReference, coverSceneReference, loadingScreen),
                  OPERATIONS(LoadHomeScene, LoadCoverScene, ShowLoadingScreen, HideLoadingScreen,
                             UpdateLoadingScreenProgress));

}  // namespace game
