#include "engine/window/FrameStepper.h"

#include <cmath>

namespace engine {

int FrameStepper::Advance(double realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0.0) pending_ += realSeconds;
    int steps = 0;
    while (pending_ >= kStep && steps < kMaxStepsPerFrame) {
        pending_ -= kStep;
        ++steps;
    }
    if (pending_ >= kStep) pending_ = std::fmod(pending_, kStep);  // dropped: never owe more than one frame's worth
    return steps;
}

}  // namespace engine
