#pragma once
// FpsCounter: an on-screen frame-rate label for development builds.
//
// When it starts it raises the engine's target frame rate to 300 and, every `Frequency` seconds of scaled time,
// shows (frames since the last reading) / (real seconds since the last reading), rounded to the nearest integer
// with halves going to the even neighbour, as "FPS: {0}". Disabling stops the readings; enabling again resumes them.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextMesh.h"

namespace game {

class FpsCounter final : public engine::Component {
    SOAK_COMPONENT(FpsCounter)
public:
    /// Scaled seconds between readings.
    static constexpr float Frequency = 1.0f;
    static constexpr int kTargetFrameRate = 300;

    engine::Ref<engine::TextMesh> text;
    /// The last reading as shown.
    std::string _fps;

    /// Frames over real seconds, rounded half to even. A non-positive span gives 0.
    static int RoundFps(uint64_t frames, double seconds);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountFrames();
    bool started_ = false;
};

}  // namespace game
