#pragma once
// Scene: a loaded set of root objects. Scenes come from content/scenes/<Name>.json; content/scenes/build.json lists
// them in build order (the build index). The persistent scene holds the objects kept across scene loads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    const std::string& Name() const { return name_; }
    /// Position in the build list; -1 for scenes made in code and for the persistent scene.
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    uint64_t Id() const { return id_; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneManager;
    friend class LifecycleRunner;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool persistent_ = false;
    uint64_t id_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
