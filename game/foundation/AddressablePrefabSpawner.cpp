/*
 * Moves each spawn request from pending_ to _registry once its instantiation finishes, and hands
 * the caller a task sharing the outcome. CollectCompleted() is the one place where that move
 * happens; it runs every update, and the queries and releases call it first so they also see
 * objects that finished since. Releases take entries out of _registry before freeing their
 * handles, so the registry no longer lists an object whose release has begun.
 */
#include "game/foundation/AddressablePrefabSpawner.h"

#include "engine/content/AssetRegistry.h"
#include "engine/content/Reflect.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// For the static Release, which has no spawner at hand; the spawner's own methods use its engine's registry.
engine::AssetRegistry& CurrentAssets() {
    return engine::Engine::Current().Assets();
}
}  // namespace

bool AddressablePrefabSpawner::SpawnTask::IsDone() const {
    // Polling here lets a caller see the completion without waiting for the spawner's next update.
    if (!state_->done && state_->poll) state_->poll();
    return state_->done;
}

void AddressablePrefabSpawner::OnWake() {
    Instance = SelfRef<AddressablePrefabSpawner>();
}

AddressablePrefabSpawner::SpawnTask AddressablePrefabSpawner::SpawnAsync(std::string_view assetKey,
                                                                         engine::Vec3 position, engine::Quat rotation,
                                                                         engine::Transform* parent) {
    if (IsBlank(assetKey)) {
        engine::Log::Error("[AddressablePrefabSpawner] SpawnAsync: assetKey is null or empty.");
        // A default task is already done and has no result, so a caller that awaits it continues
        // instead of waiting forever.
        return SpawnTask();
    }
    PendingSpawn spawn;
    spawn.key = std::string(assetKey);
    spawn.handle = GetEngine().Assets().InstantiateAsync(engine::TemplateRef(spawn.key), position, rotation,
                                                         parent ? &parent->Object() : nullptr);
    spawn.task = std::make_shared<SpawnTask::State>();
    // The task can outlive the spawner, so the callback holds a reference that reads empty after
    // destruction, not a raw pointer. It does not capture the task state either, which would make
    // the state own itself.
    spawn.task->poll = [self = SelfRef<AddressablePrefabSpawner>()] {
        if (AddressablePrefabSpawner* spawner = self.Get()) spawner->CollectCompleted();
    };
    SpawnTask task(spawn.task);
    pending_.push_back(std::move(spawn));
    return task;
}

AddressablePrefabSpawner::SpawnTask AddressablePrefabSpawner::SpawnAsync(const AssetReference& assetReference,
                                                                         engine::Vec3 position, engine::Quat rotation,
                                                                         engine::Transform* parent) {
    if (!assetReference.RuntimeKeyIsValid()) {
        engine::Log::Error("[AddressablePrefabSpawner] SpawnAsync: AssetReference is null or invalid.");
        return SpawnTask();
    }
    // The key overload does the work, including its own check for a blank key.
    return SpawnAsync(assetReference.RuntimeKey(), position, rotation, parent);
}

void AddressablePrefabSpawner::CollectCompleted() {
    std::vector<PendingSpawn> completed;
    // Finished requests leave pending_ before any is handled, and both lists keep their order:
    // with A, B and C pending and B unfinished, completed holds A and C while pending_ keeps B.
    std::erase_if(pending_, [&](PendingSpawn& spawn) {
        if (!spawn.handle.IsDone()) return false;
        completed.push_back(std::move(spawn));
        return true;
    });
    for (PendingSpawn& spawn : completed) {
        // A load that succeeded but has no object to show is treated as a failure, so no entry is
        // registered without one.
        if (spawn.handle.Succeeded() && spawn.handle.Result()) {
            // The first object of a key creates its list; later ones go to the back, which is why
            // ReleaseFirst() takes the front as the oldest.
            _registry[spawn.key].emplace_back(spawn.handle.Result(), spawn.handle, spawn.key);
            spawn.task->result = spawn.handle.Result();
        } else {
            engine::Log::Error("[AddressablePrefabSpawner] Failed to instantiate '{}': {}", spawn.key,
                               spawn.handle.Error());
            if (spawn.handle.Valid()) GetEngine().Assets().Release(spawn.handle);
        }
        // Set last and for both outcomes: whoever sees done can read the final result, and a
        // failed spawn still ends its wait.
        spawn.task->done = true;
    }
}

void AddressablePrefabSpawner::Release(const SpawnedEntry& entry) {
    // Destroys the object when it still exists; frees the handle either way.
    if (entry.Handle().Valid()) CurrentAssets().Release(entry.Handle());
}

AddressablePrefabSpawner::Registry::iterator AddressablePrefabSpawner::LookUp(std::string_view assetKey) {
    if (IsBlank(assetKey)) {
        engine::Log::Error("[AddressablePrefabSpawner] Key is null or empty.");
        return _registry.end();
    }
    // Collect before searching, since this may add the very key that is asked for.
    CollectCompleted();
    auto it = _registry.find(assetKey);
    if (it == _registry.end() || it->second.empty()) {
        engine::Log::Warning("[AddressablePrefabSpawner] No tracked instances for key '{}'.", assetKey);
        return _registry.end();
    }
    return it;
}

bool AddressablePrefabSpawner::ReleaseFirst(std::string_view assetKey) {
    auto it = LookUp(assetKey);
    if (it == _registry.end()) return false;
    std::vector<SpawnedEntry>& entries = it->second;
    // Copied because the erase below destroys the element, and erasing the key destroys the whole
    // list that `entries` refers to.
    const SpawnedEntry oldest = entries.front();
    entries.erase(entries.begin());
    if (entries.empty()) _registry.erase(it);
    Release(oldest);
    return true;
}

bool AddressablePrefabSpawner::ReleaseInstance(engine::SceneObject* instance) {
    // Null must stop here, because an entry whose object was destroyed elsewhere also reads null
    // and would match.
    if (!instance) return false;
    CollectCompleted();
    for (auto it = _registry.begin(); it != _registry.end(); ++it) {
        std::vector<SpawnedEntry>& entries = it->second;
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (entry->Instance().Get() != instance) continue;
            // The copy outlives the erase, and the return right after the release is needed
            // because the erase has invalidated the loop's iterators.
            const SpawnedEntry released = *entry;
            entries.erase(entry);
            if (entries.empty()) _registry.erase(it);
            Release(released);
            return true;
        }
    }
    engine::Log::Warning("[AddressablePrefabSpawner] ReleaseInstance: '{}' is not tracked by this spawner.",
                         instance->Name());
    return false;
}

int AddressablePrefabSpawner::ReleaseAll(std::string_view assetKey) {
    auto it = LookUp(assetKey);
    if (it == _registry.end()) return 0;
    // The list is moved out and its key dropped first, so the loop works on entries the registry
    // no longer holds.
    const std::vector<SpawnedEntry> entries = std::move(it->second);
    _registry.erase(it);
    for (const SpawnedEntry& entry : entries) Release(entry);
    return static_cast<int>(entries.size());
}

int AddressablePrefabSpawner::ReleaseAll() {
    CollectCompleted();
    const Registry all = std::move(_registry);
    // A moved-from map is valid but its content is unspecified; clearing it guarantees an empty
    // registry.
    _registry.clear();
    int released = 0;
    for (const auto& [key, entries] : all) {
        for (const SpawnedEntry& entry : entries) Release(entry);
        // Counts entries, including those whose object was already gone.
        released += static_cast<int>(entries.size());
    }
    return released;
}

int AddressablePrefabSpawner::GetInstanceCount(std::string_view assetKey) {
    CollectCompleted();
    auto it = _registry.find(assetKey);
    return it == _registry.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<engine::Ref<engine::SceneObject>> AddressablePrefabSpawner::GetInstances(std::string_view assetKey) {
    CollectCompleted();
    std::vector<engine::Ref<engine::SceneObject>> instances;
    // Objects destroyed elsewhere appear as empty references, so callers must check each one; the
    // size matches GetInstanceCount().
    if (auto it = _registry.find(assetKey); it != _registry.end())
        for (const SpawnedEntry& entry : it->second) instances.push_back(entry.Instance());
    return instances;
}

bool AddressablePrefabSpawner::IsTracked(const engine::SceneObject* instance) {
    if (!instance) return false;
    CollectCompleted();
    for (const auto& [key, entries] : _registry)
        for (const SpawnedEntry& entry : entries)
            if (entry.Instance().Get() == instance) return true;
    return false;
}

int AddressablePrefabSpawner::TotalInstanceCount() {
    CollectCompleted();
    int total = 0;
    for (const auto& [key, entries] : _registry) total += static_cast<int>(entries.size());
    return total;
}

void AddressablePrefabSpawner::OnDestroy() {
    // Requests that have already finished are registered first, so only the unfinished ones are
    // cancelled below.
    CollectCompleted();
    for (PendingSpawn& spawn : pending_) {
        GetEngine().Assets().Release(spawn.handle);
        // Ends the wait of anyone holding the task; its result stays empty.
        spawn.task->done = true;
    }
    pending_.clear();
    // Pending requests are cancelled whatever the flag says; it decides only about objects already
    // tracked.
    if (!releaseAllOnDestroy) return;
    const int released = ReleaseAll();
    if (released > 0) engine::Log::Info("[AddressablePrefabSpawner] OnDestroy: released {} instance(s).", released);
}

REFLECT_COMPONENT(AddressablePrefabSpawner, FIELDS(releaseAllOnDestroy));

}  // namespace game
