/*
 * Queues scene loads and unloads and applies them in ProcessPending, so a request made in the
 * middle of a frame does not tear down objects still in use. Build-list scenes are built into a
 * detached Scene first, then pass through AddBuiltScene, which drops the old scenes for a single
 * load, publishes the new one and brings its objects to life. Slot 0 of `scenes_` is the
 * persistent scene for the manager's whole life, and loops over unloadable scenes start at 1.
 * Async requests share a state block with the caller's AsyncOperation, which ProcessPending fills
 * in. LoadFromText and CreateScene skip the queue and act inside the call.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// One queued request. A load uses `name` and `mode`; an unload uses `unloadSceneId` and always
// carries an `op`.
struct SceneManager::Pending {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    // An id rather than a pointer, because the scene may be destroyed by another request before
    // this one is processed.
    uint64_t unloadSceneId = 0;
    std::shared_ptr<AsyncOperation::State> op;  // null for a plain Load
};

// Looks the scene up by id on each call, so a scene unloaded since gives null instead of a
// dangling pointer. Id 0 means no scene, as ids start at 1.
Scene* AsyncOperation::GetScene() const {
    Engine* e = Engine::CurrentOrNull();
    return e && state_->sceneId ? e->Scenes().FindById(state_->sceneId) : nullptr;
}

// Pushes the persistent scene before any other scene can exist, which is what makes index 0 a
// fixed place for it. It takes id 1, so the next scene gets 2.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    auto persistent = std::make_unique<Scene>();
    persistent->name_ = "KeptAcrossLoads";
    persistent->persistent_ = true;
    persistent->loaded_ = true;
    persistent->id_ = nextSceneId_++;
    scenes_.push_back(std::move(persistent));
}

// Defined here because Pending and Scene are incomplete in the header, and destroying the
// unique_ptr vectors needs the full types.
SceneManager::~SceneManager() = default;

void SceneManager::LoadBuildList() {
    buildList_.clear();
    const std::filesystem::path file = engine_.Options().contentDir / "scenes" / "build.json";
    if (engine_.Options().contentDir.empty()) return;
    std::ifstream in(file);
    if (!in) {
        Log::Warning("No build list at {}; only scenes made in code can be loaded", file.string());
        return;
    }
    // Parsing with exceptions off: malformed JSON comes back as a discarded value, tested on the
    // next line together with the expected shape.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("{}: expected {{\"scenes\": [names...]}}; the build list is empty", file.string());
        return;
    }
    for (const auto& entry : doc["scenes"]) {
        if (!entry.is_string()) {
            Log::Error("{}: a scene name is not a string; skipped", file.string());
            continue;
        }
        buildList_.push_back(entry.get<std::string>());
    }
}

// Linear search that returns the first match, so a name listed twice always reports its lower
// index.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::Exists(std::string_view name) const {
    return BuildIndexOf(name) >= 0;
}

std::optional<std::string> SceneManager::ResolveName(std::string_view name, const char* what) const {
    if (BuildIndexOf(name) < 0) {
        Log::Error("{}: scene \"{}\" is not in the build list; nothing was loaded", what, name);
        return std::nullopt;
    }
    return std::string(name);
}

// Valid indices run from 0 to size - 1: with three scenes listed, 2 resolves and both 3 and -1 log
// an error.
std::optional<std::string> SceneManager::ResolveIndex(int index, const char* what) const {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        Log::Error("{}: no scene at build index {} (the build has {}); nothing was loaded", what, index,
                   buildList_.size());
        return std::nullopt;
    }
    return buildList_[index];
}

// Only queues the request. With no `op` attached, ProcessPending applies it the next time it runs,
// without the one-frame wait of LoadAsync.
void SceneManager::Load(std::string_view name, LoadSceneMode mode) {
    if (auto resolved = ResolveName(name, "Load")) {
        auto p = std::make_unique<Pending>();
        p->name = *resolved;
        p->mode = mode;
        pending_.push_back(std::move(p));
    }
}

void SceneManager::Load(int buildIndex, LoadSceneMode mode) {
    if (auto resolved = ResolveIndex(buildIndex, "Load")) Load(*resolved, mode);
}

AsyncOperation SceneManager::LoadAsync(std::string_view name, LoadSceneMode mode) {
    auto state = std::make_shared<AsyncOperation::State>();
    state->sceneName = std::string(name);
    // ProcessPending compares this with its own frame number to hold the load back until a later
    // frame.
    state->requestFrame = engine_.GetClock().frameCount;
    if (!ResolveName(name, "LoadAsync")) {
        // Marked done at once so that a routine awaiting the operation resumes; `valid` and
        // `succeeded` stay false.
        state->done = true;
        state->error = "scene \"" + std::string(name) + "\" is not in the build list";
        return AsyncOperation(state);
    }
    state->valid = true;
    auto p = std::make_unique<Pending>();
    p->name = std::string(name);
    p->mode = mode;
    p->op = state;
    pending_.push_back(std::move(p));
    return AsyncOperation(state);
}

AsyncOperation SceneManager::LoadAsync(int buildIndex, LoadSceneMode mode) {
    if (auto resolved = ResolveIndex(buildIndex, "LoadAsync")) return LoadAsync(*resolved, mode);
    auto state = std::make_shared<AsyncOperation::State>();
    state->done = true;
    state->error = "no scene at build index " + std::to_string(buildIndex);
    return AsyncOperation(state);
}

AsyncOperation SceneManager::UnloadAsync(Scene& scene) {
    auto state = std::make_shared<AsyncOperation::State>();
    state->sceneName = scene.Name();
    state->requestFrame = engine_.GetClock().frameCount;
    // The persistent scene is refused here, and so is a scene that this manager does not hold,
    // such as one still being built.
    if (scene.IsPersistent() || !FindById(scene.Id())) {
        Log::Error("UnloadAsync: scene \"{}\" cannot be unloaded", scene.Name());
        state->done = true;
        state->error = "cannot unload";
        return AsyncOperation(state);
    }
    state->valid = true;
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Unload;
    p->unloadSceneId = scene.Id();
    p->op = state;
    pending_.push_back(std::move(p));
    return AsyncOperation(state);
}

// Builds into a scene that is not yet in `scenes_`, so a failure leaves the loaded scenes and the
// active one untouched. `error` must not be null: it is read on failure. The id is spent even when
// the build fails, so ids can have gaps but are not reused.
Scene* SceneManager::BuildScene(const std::string& name, LoadSceneMode mode, std::string* error) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->buildIndex_ = BuildIndexOf(name);
    scene->id_ = nextSceneId_++;
    const std::filesystem::path file = engine_.Options().contentDir / "scenes" / (name + ".json");
    if (!content::BuildSceneFromFile(engine_, *scene, file, error)) {
        Log::Error("Scene \"{}\" failed to load: {}", name, *error);
        scene->roots_.clear();
        return nullptr;
    }
    return AddBuiltScene(std::move(scene), mode);
}

// Takes ownership of a fully built scene. The order matters: old scenes go, the new one is listed
// and made active, modules are told, and only then do its objects go live, so code run by GoLive
// already finds this scene through Active() and FindById().
Scene* SceneManager::AddBuiltScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    // Only a scene that built cleanly replaces the old ones: a broken file changes nothing.
    if (mode == LoadSceneMode::Single)
        for (size_t i = scenes_.size(); i-- > 1;) Unload(*scenes_[i]);  // newest first
    Scene* raw = scene.get();
    raw->loaded_ = true;
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !active_) active_ = raw;
    // Iterates over a copy of the module list, so a change to that list during a callback cannot
    // invalidate the loop.
    for (EngineModule* m : std::vector<EngineModule*>(engine_.Modules())) m->OnSceneBuilt(*raw);
    // Raw pointers are collected first because objects going live may add roots or move them to
    // the persistent scene, changing `roots_`.
    std::vector<SceneObject*> roots;
    for (const auto& root : raw->roots_) roots.push_back(root.get());
    engine_.GoLive(roots);
    return raw;
}

// Works like BuildScene but from text and without the build list, so the build index stays -1 even
// if the name is listed there.
Scene* SceneManager::LoadFromText(std::string_view name, std::string_view json, LoadSceneMode mode) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::string(name);
    scene->id_ = nextSceneId_++;
    std::string error;
    if (!content::BuildSceneFromText(engine_, *scene, name, json, &error)) {
        Log::Error("Scene \"{}\" failed to load: {}", name, error);
        scene->roots_.clear();
        return nullptr;
    }
    return AddBuiltScene(std::move(scene), mode);
}

Scene& SceneManager::CreateScene(std::string name, bool makeActive) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->id_ = nextSceneId_++;
    scene->loaded_ = true;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    // Becomes active even when `makeActive` is false if no other scene is active, so `active_` is
    // set after this call.
    if (makeActive || !active_) active_ = &ref;
    for (EngineModule* m : std::vector<EngineModule*>(engine_.Modules())) m->OnSceneBuilt(ref);
    return ref;
}

// Destroys the objects while the scene is still listed, tells the modules while the Scene itself
// still exists, then erases it. `scene` dangles once this returns.
void SceneManager::Unload(Scene& scene) {
    if (scene.IsPersistent()) return;
    engine_.Lifecycle().DestroySceneObjects(scene);
    scene.loaded_ = false;
    for (EngineModule* m : std::vector<EngineModule*>(engine_.Modules())) m->OnSceneUnloaded(scene);
    // Copied before the erase, since the predicate must not read through a reference to the scene
    // being destroyed.
    const uint64_t id = scene.Id();
    if (active_ == &scene) active_ = nullptr;
    std::erase_if(scenes_, [id](const std::unique_ptr<Scene>& s) { return s->Id() == id; });
    // Falls back to the most recently loaded scene that remains. A size of 1 means only the
    // persistent scene is left, which is never made active, so `active_` stays null.
    if (!active_ && scenes_.size() > 1) active_ = scenes_.back().get();
}

// Does not return null: despite being const, it creates and activates a scene when none is active,
// which also notifies the modules.
Scene* SceneManager::Active() const {
    // With no scene loaded, objects made in code land in the persistent scene's neighbour made on demand.
    if (!active_) {
        auto* self = const_cast<SceneManager*>(this);
        return &self->CreateScene("Untitled", true);
    }
    return active_;
}

bool SceneManager::SetActive(Scene& scene) {
    if (scene.IsPersistent() || !FindById(scene.Id())) {
        Log::Error("SetActive: scene \"{}\" is not a loaded scene", scene.Name());
        return false;
    }
    active_ = &scene;
    return true;
}

Scene& SceneManager::Persistent() const {
    return *scenes_.front();
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> out;
    // Skips slot 0 here and appends it after the loop, which gives the documented order.
    for (size_t i = 1; i < scenes_.size(); ++i) out.push_back(scenes_[i].get());
    out.push_back(scenes_.front().get());
    return out;
}

// Leaves out the persistent scene. When the same name is loaded more than once, the earliest load
// wins.
Scene* SceneManager::FindLoaded(std::string_view name) const {
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (scenes_[i]->Name() == name) return scenes_[i].get();
    return nullptr;
}

Scene* SceneManager::FindById(uint64_t id) const {
    for (const auto& s : scenes_)
        if (s->Id() == id) return s.get();
    return nullptr;
}

// Accepts only true roots: a child object is not found in `roots_` and nothing happens. Ownership
// moves between the two lists without any activation or destruction, and the scene pointer is
// updated through the subtree.
void SceneManager::MoveToPersistent(SceneObject& root) {
    Scene* from = root.GetScene();
    Scene& to = Persistent();
    if (from == &to || !from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == from->roots_.end()) return;
    std::unique_ptr<SceneObject> moving = std::move(*it);
    from->roots_.erase(it);
    moving->SetSceneRecursive(&to);
    to.roots_.push_back(std::move(moving));
}

// Runs the requests in the order they were queued. Ones that must wait go back into `pending_`,
// and a waiting request does not block those behind it.
void SceneManager::ProcessPending() {
    const uint64_t frame = engine_.GetClock().frameCount;
    std::vector<std::unique_ptr<Pending>> work;
    // Swapping the queue out first means a load requested by code that runs during this loop lands
    // in the fresh `pending_` and waits for the next call.
    work.swap(pending_);
    for (auto& p : work) {
        // An operation requested in frame 10 is put back while the frame is 10 and goes ahead from
        // frame 11.
        if (p->op && p->op->requestFrame >= frame) {
            p->op->progress = 0.9f;  // loading takes at least until the next frame
            pending_.push_back(std::move(p));
            continue;
        }
        if (p->kind == Pending::Kind::Unload) {
            // The scene may already be gone, for instance through an earlier single load in this
            // batch; the operation still completes as a success.
            if (Scene* s = FindById(p->unloadSceneId)) Unload(*s);
            p->op->done = true;
            p->op->succeeded = true;
            p->op->progress = 1.0f;
            continue;
        }
        // Nothing has been built yet at this point. The held load is retried on each call until
        // activation is allowed, and its old scenes stay loaded meanwhile.
        if (p->op && !p->op->allowSceneActivation) {
            p->op->progress = 0.9f;
            pending_.push_back(std::move(p));
            continue;
        }
        std::string error;
        Scene* scene = BuildScene(p->name, p->mode, &error);
        if (p->op) {
            p->op->done = true;
            p->op->progress = 1.0f;
            p->op->succeeded = scene != nullptr;
            // Set after BuildScene returns, by which time the new objects have already gone live.
            p->op->sceneId = scene ? scene->Id() : 0;
            p->op->error = error;
        }
    }
}

void SceneManager::UnloadAll() {
    pending_.clear();
    // Counts down because each Unload shrinks the vector: with three scenes it unloads index 2,
    // then 1, and stops before 0.
    for (size_t i = scenes_.size(); i-- > 1;) Unload(*scenes_[i]);
    // Unload ignores the persistent scene, so its objects are destroyed directly; the Scene itself
    // stays in slot 0.
    engine_.Lifecycle().DestroySceneObjects(*scenes_.front());
}

// --- static view ---

void Scenes::Load(std::string_view name, LoadSceneMode mode) {
    // This and the other static calls look up the current engine each time and keep no state of
    // their own.
    Engine::Current().Scenes().Load(name, mode);
}
void Scenes::Load(int buildIndex, LoadSceneMode mode) {
    Engine::Current().Scenes().Load(buildIndex, mode);
}
AsyncOperation Scenes::LoadAsync(std::string_view name, LoadSceneMode mode) {
    return Engine::Current().Scenes().LoadAsync(name, mode);
}
AsyncOperation Scenes::LoadAsync(int buildIndex, LoadSceneMode mode) {
    return Engine::Current().Scenes().LoadAsync(buildIndex, mode);
}
AsyncOperation Scenes::UnloadAsync(Scene& scene) {
    return Engine::Current().Scenes().UnloadAsync(scene);
}
Scene* Scenes::Active() {
    return Engine::Current().Scenes().Active();
}
bool Scenes::SetActive(Scene& scene) {
    return Engine::Current().Scenes().SetActive(scene);
}
int Scenes::BuildIndexOf(std::string_view name) {
    return Engine::Current().Scenes().BuildIndexOf(name);
}
int Scenes::SceneCountInBuild() {
    return static_cast<int>(Engine::Current().Scenes().BuildList().size());
}

}  // namespace engine
