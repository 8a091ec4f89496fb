/*
 * Builds the engine's services, advances the clock and drives every phase of a frame through the
 * lifecycle runner, the schedulers and the modules. New objects follow one path: they are created
 * detached, Adopt links them under a parent or scene, and GoLive wakes them as a batch. Leaving is
 * deferred: Destroy queues a due time that the end of a frame processes. Finds walk the loaded
 * scenes' trees on each call, without an index.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/content/AssetRegistry.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/LifecycleRunner.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {
// Every engine alive, oldest first; the newest is current. Engines may die in any order.
std::vector<Engine*>& LiveEngines() {
    // A function-local static is built on first use, so an engine constructed during static
    // initialisation finds the list ready.
    static std::vector<Engine*> engines;
    return engines;
}

std::unique_ptr<PrefStore> OpenStore(const EngineOptions& options) {
    if (options.inMemoryStore || options.dataDir.empty()) return PrefStore::InMemory();
    return PrefStore::Open(options.dataDir / "prefs.db");
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), store_(OpenStore(options_)), random_(options_.seed) {
    // Registered before the services are built, so Current() already answers with this engine
    // while they and the build list load.
    LiveEngines().push_back(this);
    lifecycle_ = std::make_unique<LifecycleRunner>(*this);
    routines_ = std::make_unique<RoutineScheduler>(*this);
    invokes_ = std::make_unique<InvokeScheduler>(*this);
    assets_ = std::make_unique<AssetRegistry>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    scenes_->LoadBuildList();
}

Engine::~Engine() {
    // Scenes unload while modules and services still exist, because OnDisable and OnDestroy may
    // use them. The lifecycle runner goes after the scenes since a dying component unregisters
    // from it, and the engine leaves the live list last.
    Shutdown();
    moduleSlots_.clear();
    modules_.clear();
    moduleOrder_.clear();
    moduleSnapshot_.reset();
    scenes_.reset();
    assets_.reset();
    invokes_.reset();
    routines_.reset();
    lifecycle_.reset();
    std::erase(LiveEngines(), this);
}

Engine& Engine::Current() {
    Engine* current = CurrentOrNull();
    assert(current && "no engine: create an engine::Engine before using the engine's services");
    return *current;
}

Engine* Engine::CurrentOrNull() {
    const std::vector<Engine*>& engines = LiveEngines();
    return engines.empty() ? nullptr : engines.back();
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before unloading, so a Shutdown or Step called from an OnDestroy returns at once.
    shutDown_ = true;
    scenes_->UnloadAll();
    // Retried for a few seconds (a lock held by another process): see PrefStore::CommitBeforeExit. The app asks
    // the store whether anything is still unsaved.
    store_->CommitBeforeExit();
}

void Engine::SetStore(std::unique_ptr<PrefStore> store) {
    // The old store is destroyed here, so references taken from Store() earlier dangle.
    store_ = std::move(store);
}

std::size_t Engine::NextModuleSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::CacheModule(std::size_t slot, EngineModule* module) {
    // Slot numbers are shared by all engines, so this one may meet slot 5 first: the vector grows
    // to 6 entries and the null ones mean "not cached", sending the lookup to modules_.
    if (slot >= moduleSlots_.size()) moduleSlots_.resize(slot + 1, nullptr);
    moduleSlots_[slot] = module;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    EngineModule* raw = module.get();
    modules_.emplace(type, std::move(module));
    moduleOrder_.push_back(raw);
    // The stable sort keeps modules of equal Order() in the order they were added: with orders 0
    // and 10 present, a new 0 lands between them.
    std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                     [](const EngineModule* a, const EngineModule* b) { return a->Order() < b->Order(); });
    // A fresh list is published instead of editing the old one, so a pass already running keeps
    // its own and the new module joins from the next pass.
    moduleSnapshot_ = std::make_shared<const std::vector<EngineModule*>>(moduleOrder_);
}

template <class Hook>
void Engine::ForEachModule(Hook hook) {
    if (!moduleSnapshot_) return;
    const std::shared_ptr<const std::vector<EngineModule*>> modules = moduleSnapshot_;  // kept if a hook adds one
    for (EngineModule* m : *modules) hook(*m);
}

void Engine::Step(double realDeltaSeconds) {
    if (shutDown_) return;
    // A negative delta counts as 0; the frame still runs and is counted.
    const double real = std::max(0.0, realDeltaSeconds);
    clock_.frameCount++;
    clock_.unscaledDeltaTime = static_cast<float>(real);
    clock_.unscaledTime += real;
    clock_.realtimeSinceStartup = clock_.unscaledTime;
    // 0.1 real seconds at time scale 4 give 0.4, cut to the default 0.3333, while unscaledTime
    // still gains the full 0.1.
    const double scaled = std::min<double>(real * clock_.timeScale, clock_.maximumDeltaTime);
    clock_.deltaTime = static_cast<float>(scaled);
    clock_.time += scaled;

    // 1. work posted from other threads, input
    mainThread_.Drain();
    // Modules may be added by the hooks themselves; iterate over the list as it was (adding makes a new one).
    ForEachModule([&](EngineModule& m) { m.OnFrameBegin(); });
    // 2.
    lifecycle_->RunStarts();
    // 3.
    clock_.fixedAccumulator += scaled;
    // Time short of a whole step stays in the accumulator: 0.05 owed at a step of 0.02 runs two
    // steps and carries about 0.01 to the next frame.
    RunFixedSteps();
    // 4.
    lifecycle_->RunUpdate();
    // 5.
    routines_->ResumeDue();
    invokes_->RunDue();
    // 6.
    ForEachModule([&](EngineModule& m) { m.OnAnimate(); });
    // 7.
    lifecycle_->RunLateUpdate();
    // 8.
    ProcessEndOfFrame();
}

void Engine::RunFixedSteps() {
    // deltaTime holds the fixed step while steps run, so physics code reads the right value; the
    // frame's own delta is put back afterwards for the later phases.
    const float frameDelta = clock_.deltaTime;
    // The step may be changed from inside a step; it applies from the next one.
    for (int steps = 0; clock_.fixedAccumulator + 1e-9 >= clock_.fixedDeltaTime; ++steps) {
        // With the default cap and step a slow frame can owe 16 steps: 8 run, and the remaining
        // 0.17 seconds or so are dropped here.
        if (steps == Clock::kMaxFixedStepsPerFrame) {
            clock_.fixedAccumulator = 0.0;
            break;
        }
        // Read once per step, so the accumulator, the clock and the modules agree even if a
        // callback changes the step midway.
        const float step = clock_.fixedDeltaTime;
        clock_.fixedAccumulator -= step;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        clock_.deltaTime = step;
        lifecycle_->RunPhysicsStep();
        ForEachModule([&](EngineModule& m) { m.OnFixedStep(step); });
        routines_->ResumePhysicsStep();
        clock_.inFixedStep = false;
    }
    clock_.deltaTime = frameDelta;
}

void Engine::ProcessEndOfFrame() {
    // The order matters: objects destroyed by these routines still go this frame, scene changes
    // follow the destroys, and the commit comes last so that preferences written by any of them
    // are saved in the same frame.
    routines_->ResumeEndOfFrame();
    lifecycle_->ProcessDestroys();
    scenes_->ProcessPending();
    ForEachModule([&](EngineModule& m) { m.OnFrameEnd(); });
    lifecycle_->Compact();
    store_->CommitIfDirty();
}

void Engine::Advance(double seconds, double step) {
    if (step <= 0.0) step = 1.0 / 60.0;
    // Count frames rather than summing deltas so a run of N frames is exact.
    const auto frames = static_cast<int64_t>(std::max(1.0, std::ceil(seconds / step - 1e-9)));
    for (int64_t i = 0; i < frames; ++i) Step(step);
}

void Engine::StepFrames(int frames, double step) {
    for (int i = 0; i < frames; ++i) Step(step);
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object = NewDetachedObject(std::move(name));
    // A parent's scene wins over the active one, so a child always shares its parent's scene.
    Scene* scene = parent ? parent->GetScene() : scenes_->Active();
    return Adopt(std::move(object), *scene, parent, true);
}

std::unique_ptr<SceneObject> Engine::NewDetachedObject(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
}

// When a parent is given, its scene is used and the scene argument is ignored. Links and scene are
// set before GoLive, which derives liveness and activity from the parent.
SceneObject& Engine::Adopt(std::unique_ptr<SceneObject> root, Scene& scene, SceneObject* parent, bool activate) {
    SceneObject& ref = *root;
    ref.parent_ = parent;
    ref.GetTransform().MarkWorldStale();  // a copy may have cached its pose as a detached root
    ref.SetSceneRecursive(parent ? parent->scene_ : &scene);
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        scene.roots_.push_back(std::move(root));
    ref.NoteStructureChange();
    if (activate) {
        SceneObject* const roots[] = {&ref};
        GoLive(std::span<SceneObject* const>(roots));
    }
    return ref;
}

void Engine::GoLive(const std::vector<SceneObject*>& roots) {
    GoLive(std::span<SceneObject* const>(roots));
}

void Engine::GoLive(std::span<SceneObject* const> roots) {
    VectorPool<SceneObject*>& lists = lifecycle_->ObjectLists();
    // Both lists are borrowed from the runner's pool and handed back below. Changes are gathered
    // from every root before anything is activated, which is what puts all wakes of the batch
    // ahead of its enables.
    std::vector<SceneObject*> up = lists.Take();
    std::vector<SceneObject*> down = lists.Take();
    for (SceneObject* root : roots) {
        // A root without a parent counts as live; one placed under a parent that is not live yet
        // stays not live with it.
        const bool parentLive = !root->parent_ || root->parent_->live_;
        root->SetLiveRecursive(parentLive);
        root->CollectActivationChanges(root->parent_ ? root->parent_->activeInHierarchy_ : true, up, down);
    }
    if (!up.empty()) lifecycle_->ActivateBatch(up);
    lists.Give(std::move(up));
    lists.Give(std::move(down));
}

void Engine::Destroy(EngineObject* target, float delaySeconds) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    // The due time is on the scaled clock: at time 12 a delay of 1.5 gives 13.5, and it does not
    // approach while the time scale is 0. A negative delay counts as 0.
    lifecycle_->QueueDestroy(*target, clock_.time + std::max(0.0f, delaySeconds));
}

void Engine::VisitObjects(bool includeInactive, const std::function<bool(SceneObject&)>& visitor) const {
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        // Skips the whole subtree, since nothing below an inactive object is active in the
        // hierarchy, and returns true so that siblings are still visited.
        if (!includeInactive && !o.ActiveInHierarchy()) return true;
        // False unwinds through every level and ends the walk. Visitors must not add or remove
        // children or roots, because the loops run over the live containers.
        if (!visitor(o)) return false;
        for (const auto& child : o.Children())
            if (!walk(*child)) return false;
        return true;
    };
    for (Scene* scene : scenes_->Loaded())
        for (const auto& root : scene->Roots())
            if (!walk(*root)) return;
}

SceneObject* Engine::Find(std::string_view nameOrPath, bool includeInactive) const {
    // Any slash selects path lookup, which starts at the roots: "/Door" matches a root only, while
    // "Door" matches at any depth.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        // "/Root/Child/Leaf" splits into the root name "Root" and the rest "Child/Leaf"; with no
        // second slash the rest is empty and the root itself is the result.
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (Scene* scene : scenes_->Loaded())
            for (const auto& root : scene->Roots()) {
                // Roots may share a name, so a match that lacks the child, or whose result is
                // inactive, does not end the search.
                if (root->Name() != rootName) continue;
                SceneObject* found = rest.empty() ? root.get() : root->FindChild(rest);
                if (found && (includeInactive || found->ActiveInHierarchy())) return found;
            }
        return nullptr;
    }
    SceneObject* found = nullptr;
    VisitObjects(includeInactive, [&](SceneObject& o) {
        // The first match in depth-first order wins, and returning false stops the walk there.
        if (o.Name() == nameOrPath) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    // Inactive objects are never found by tag.
    VisitObjects(false, [&](SceneObject& o) {
        if (o.CompareTag(tag)) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    VisitObjects(false, [&](SceneObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return true;
    });
    return out;
}

void Destroy(EngineObject* target, float delaySeconds) {
    // Queues on the newest engine, even if the target lives in another; code that holds an
    // object's own engine should call that engine's Destroy.
    Engine::Current().Destroy(target, delaySeconds);
}

}  // namespace engine
