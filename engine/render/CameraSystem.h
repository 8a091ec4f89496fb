#pragma once
// CameraSystem: the engine module behind virtual cameras and brains. At the end of every frame (after every late
// update) it updates the pose of every active virtual camera that follows or looks at a target, then lets every
// CameraBrain apply the live one. It also hands out activation stamps (the tie-break of equal priorities).
//
// Virtual cameras and brains enter its lists when enabled and leave them when disabled (deactivation and destruction
// disable first), so a frame never walks the scene to find them. The lists are read in scene order (loaded scenes,
// then depth first, components in object order): the order in which a walk of the scene meets them.

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class VirtualCamera;
class CameraBrain;
class Scene;

class CameraSystem final : public EngineModule {
public:
    explicit CameraSystem(Engine& engine) : engine_(engine) {}
    static CameraSystem& Current() { return Engine::Current().Module<CameraSystem>(); }

    uint64_t NextActivation() { return ++activations_; }
    /// Updates every virtual camera and brain now (also run at every frame end).
    void UpdateCameras();

    void OnFrameEnd() override { UpdateCameras(); }

    /// Active and enabled virtual cameras, in scene order.
    std::vector<VirtualCamera*> ActiveCameras() const;
    /// The highest priority active camera; on a tie the most recently activated. Null when none is active.
    VirtualCamera* Live() const;
    /// Active and enabled brains, in scene order.
    std::vector<CameraBrain*> ActiveBrains() const;

    // Enabled components report here (OnEnable / OnDisable).
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

private:
    /// Where a depth-first walk of the loaded scenes meets a component.
    struct WalkPosition {
        size_t scene = 0;          // index among the loaded scenes (0 when all candidates share one)
        std::vector<size_t> path;  // sibling indices from the root down to the component's object
        size_t component = 0;      // index on the object
        Component* item = nullptr;
        bool operator<(const WalkPosition& other) const;
    };
    void Locate(const Component& c, WalkPosition& at, const std::vector<Scene*>* loaded) const;
    /// `at` (found by Locate for candidates in one scene) is still where `c` sits: every index it holds still
    /// points at `c` or its ancestors. Constant time per level, where Locate searches the sibling lists.
    static bool StillAt(const Component& c, const WalkPosition& at);

    /// The last sort of one list, for candidates that all sat in one scene: while the same candidates come in the
    /// same order and each still sits where it was located, the sorted order is the same.
    struct SortedOrder {
        std::vector<Component*> in;           // the candidates, in enable order
        std::vector<WalkPosition> positions;  // where each of `in` sat
        std::vector<Component*> out;          // `in` in scene order
        bool valid = false;
    };
    /// The live members of `list` that `keep` accepts, in scene order, into `out`.
    template <class T, class Keep>
    void Collect(const std::vector<Ref<T>>& list, Keep keep, std::vector<T*>& out, SortedOrder& last) const;
    template <class T>
    static bool SameOrderAsLast(const std::vector<T*>& candidates, const SortedOrder& last);

    Engine& engine_;
    uint64_t activations_ = 0;
    std::vector<Ref<VirtualCamera>> cameras_;  // enable order
    std::vector<Ref<CameraBrain>> brains_;     // enable order
    // Buffers reused between frames.
    mutable std::vector<WalkPosition> scratch_;
    mutable SortedOrder cameraOrder_;
    mutable SortedOrder movingOrder_;  // the cameras with a target, posed every frame
    mutable SortedOrder brainOrder_;
    std::vector<VirtualCamera*> camerasNow_;
    std::vector<CameraBrain*> brainsNow_;
};

}  // namespace engine
