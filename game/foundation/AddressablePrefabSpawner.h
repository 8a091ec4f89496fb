#pragma once
// AddressablePrefabSpawner: creates objects from templates of the asset system, asynchronously, and tracks every
// object it made by the template's key, so they can be counted, listed and released one by one, per key or all at
// once. Releasing an entry destroys its object (at the end of the frame) and frees its instantiation handle.
//
// A spawn completes at the start of the next frame; the object is registered then, so the order within a key is
// the order of completion (the order of the requests). SpawnAsync returns a SpawnTask to await or poll.
// Keys are exact and case-sensitive. A key never stays in the registry with no entries.
//
// An object destroyed by other means stays counted until it is released: its entry is then dropped, nothing is
// destroyed, and its handle is freed all the same, so no handle outlives its entry. Requests still pending when the
// spawner is destroyed are cancelled (their tasks end with no object); with `releaseAllOnDestroy` the spawner then
// releases everything it tracks and logs "[AddressablePrefabSpawner] OnDestroy: released N instance(s)." (N > 0).
//
// All failures are log lines (exact texts in the .cpp) and safe results; nothing throws. `Instance` is the last
// spawner woken; it is never cleared and reads empty once that spawner is destroyed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AsyncInstantiate.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/AssetReference.h"
#include "game/foundation/SpawnedEntry.h"

namespace game {

class AddressablePrefabSpawner final : public engine::Component {
    SOAK_COMPONENT(AddressablePrefabSpawner)
public:
    /// The outcome of one SpawnAsync: done once the instantiation completed or failed (or was cancelled).
    class SpawnTask {
    public:
        struct State {
            bool done = false;
            engine::Ref<engine::SceneObject> result;
            /// Lets a waiting caller bring the spawner's registry up to date.
            std::function<void()> poll;
        };

        SpawnTask() : state_(std::make_shared<State>()) { state_->done = true; }
        explicit SpawnTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

        bool IsDone() const;
        /// The object once done; empty after a failure.
        engine::Ref<engine::SceneObject> Result() const { return state_->result; }
        /// Resumes once done, never in the frame it began.
        auto operator co_await() const {
            auto s = state_;
            return engine::Until([s] {
                if (!s->done && s->poll) s->poll();
                return s->done;
            });
        }

    private:
        std::shared_ptr<State> state_;
    };

    static inline engine::Ref<AddressablePrefabSpawner> Instance;

    /// Release every tracked object when the spawner is destroyed.
    bool releaseAllOnDestroy = true;

    /// Instantiates template `assetKey` at the pose under `parent` (none: a root of the active scene).
    SpawnTask SpawnAsync(std::string_view assetKey, engine::Vec3 position, engine::Quat rotation,
                         engine::Transform* parent = nullptr);
    /// The same with the reference's key.
    SpawnTask SpawnAsync(const AssetReference& assetReference, engine::Vec3 position, engine::Quat rotation,
                         engine::Transform* parent = nullptr);

    /// Releases the oldest object of the key; false when the key has none.
    bool ReleaseFirst(std::string_view assetKey);
    /// Releases the entry holding `instance`; false (with a warning) when it is not tracked, false for null.
    bool ReleaseInstance(engine::SceneObject* instance);
    /// Releases every object of the key; the number released (0 when the key has none).
    int ReleaseAll(std::string_view assetKey);
    /// Releases everything; the number released.
    int ReleaseAll();

    int GetInstanceCount(std::string_view assetKey);
    /// A copy of the key's objects in creation order (empty when none).
    std::vector<engine::Ref<engine::SceneObject>> GetInstances(std::string_view assetKey);
    bool IsTracked(const engine::SceneObject* instance);
    int TotalInstanceCount();

protected:
    void OnWake() override;
    void OnUpdate() override { CollectCompleted(); }
    void OnDestroy() override;

private:
    struct PendingSpawn {
        std::string key;
        engine::AsyncInstantiate handle;
        std::shared_ptr<SpawnTask::State> task;
    };
    using Registry = std::map<std::string, std::vector<SpawnedEntry>, std::less<>>;

    /// Registers the spawns that completed, logs and frees the ones that failed.
    void CollectCompleted();
    /// The key's entries; a blank or untracked key is logged and gives end().
    Registry::iterator LookUp(std::string_view assetKey);
    static void Release(const SpawnedEntry& entry);

    Registry _registry;
    std::vector<PendingSpawn> pending_;
};

}  // namespace game
