#pragma once
// Scene loading. Loads take effect at the end of the frame (phase 8); a single load unloads every loaded scene but
// the persistent one (disabling and destroying its objects) and then builds the new scene, whose objects wake and
// enable at once and start at the next frame. An unknown scene name or index logs an error naming it and changes
// nothing. `Scenes` is the static view game code uses; it stays on the current engine by design (see Engine.h).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

/// The progress of an asynchronous load or unload. Copies share one state. An invalid operation (unknown scene)
/// is done at once and did not succeed.
class AsyncOperation {
public:
    struct State {
        bool valid = false;
        bool done = false;
        bool succeeded = false;
        float progress = 0.0f;
        bool allowSceneActivation = true;
        std::string sceneName;
        uint64_t sceneId = 0;  // the loaded scene once done
        std::string error;
        uint64_t requestFrame = 0;
    };

    AsyncOperation() : state_(std::make_shared<State>()) {}
    explicit AsyncOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}

    bool Valid() const { return state_->valid; }
    bool IsDone() const { return state_->done; }
    bool Succeeded() const { return state_->succeeded; }
    /// 0..0.9 while loading, 0.9 while held by SetAllowSceneActivation(false), 1 when done.
    float Progress() const { return state_->progress; }
    void SetAllowSceneActivation(bool allow) { state_->allowSceneActivation = allow; }
    bool AllowSceneActivation() const { return state_->allowSceneActivation; }
    const std::string& SceneName() const { return state_->sceneName; }
    /// The loaded scene once done (null before, after a failure, or once it was unloaded again).
    Scene* GetScene() const;
    const std::string& Error() const { return state_->error; }

    auto operator co_await() const {
        auto s = state_;
        return Until([s] { return s->done; });
    }

private:
    std::shared_ptr<State> state_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// Reads content/scenes/build.json. Missing or broken: logged; the build list is empty.
    void LoadBuildList();
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;  ///< -1 when not in the build list
    bool Exists(std::string_view name) const;       ///< in the build list or present as a file

    void Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void Load(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation UnloadAsync(Scene& scene);

    /// Builds a scene from JSON text now (tests and tools); its objects wake and enable inside the call.
    Scene* LoadFromText(std::string_view name, std::string_view json, LoadSceneMode mode = LoadSceneMode::Additive);
    /// An empty scene made in code, made the active one when `makeActive`.
    Scene& CreateScene(std::string name, bool makeActive = true);

    Scene* Active() const;
    bool SetActive(Scene& scene);
    Scene& Persistent() const;
    /// Loaded scenes in load order (the persistent scene last).
    std::vector<Scene*> Loaded() const;
    Scene* FindLoaded(std::string_view name) const;
    Scene* FindById(uint64_t id) const;

    /// Moves a root object (and its subtree) into the persistent scene.
    void MoveToPersistent(SceneObject& root);

    /// Phase 8: applies the pending loads and unloads, and advances asynchronous ones.
    void ProcessPending();
    /// Unloads everything (clean shutdown), the persistent scene last.
    void UnloadAll();

private:
    struct Pending;
    std::optional<std::string> ResolveName(std::string_view name, const char* what) const;
    std::optional<std::string> ResolveIndex(int index, const char* what) const;
    Scene* BuildScene(const std::string& name, LoadSceneMode mode, std::string* error);
    Scene* AddBuiltScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void Unload(Scene& scene);

    Engine& engine_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes; [0] is the persistent one
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<Pending>> pending_;
    uint64_t nextSceneId_ = 1;
};

/// Static view of the current engine's scene manager, for game code.
class Scenes {
public:
    static void Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void Load(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation UnloadAsync(Scene& scene);
    static Scene* Active();
    static bool SetActive(Scene& scene);
    static int BuildIndexOf(std::string_view name);
    static int SceneCountInBuild();
};

}  // namespace engine
