#pragma once
// SpawnedEntry: one object made by AddressablePrefabSpawner: the object, the asset system's handle of its
// instantiation, and the key it was made from. Read-only once made.

#include <string>

#include "engine/content/AsyncInstantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class SpawnedEntry {
public:
    SpawnedEntry(engine::Ref<engine::SceneObject> instance, engine::AsyncInstantiate handle, std::string key)
        : instance_(instance), handle_(std::move(handle)), key_(std::move(key)) {}

    /// The object; reads empty once it was destroyed, by the spawner or by anything else.
    engine::Ref<engine::SceneObject> Instance() const { return instance_; }
    const engine::AsyncInstantiate& Handle() const { return handle_; }
    const std::string& Key() const { return key_; }

private:
    engine::Ref<engine::SceneObject> instance_;
    engine::AsyncInstantiate handle_;
    std::string key_;
};

}  // namespace game
