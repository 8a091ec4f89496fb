#pragma once
// CameraSystem: the engine module behind virtual cameras and brains. At the end of every frame (after every late
// update) it updates the pose of every active virtual camera, then lets every CameraBrain apply the live one.
// It also hands out activation stamps (the tie-break of equal priorities).

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {

class CameraSystem final : public EngineModule {
public:
    explicit CameraSystem(Engine& engine) : engine_(engine) {}
    static CameraSystem& Current() { return Engine::Current().Module<CameraSystem>(); }

    uint64_t NextActivation() { return ++activations_; }
    /// Updates every virtual camera and brain now (also run at every frame end).
    void UpdateCameras();

    void OnFrameEnd() override { UpdateCameras(); }

private:
    Engine& engine_;
    uint64_t activations_ = 0;
};

}  // namespace engine
