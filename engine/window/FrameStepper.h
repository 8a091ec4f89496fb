#pragma once
// FrameStepper: how many fixed 1/60 s game steps a displayed frame owes. Real time since the last frame goes into an
// accumulator; each whole step in it is owed, up to kMaxStepsPerFrame. What a slow frame owes beyond that is dropped,
// so a stall (a dragged window, a slow machine) slows the game down instead of making every later frame catch up
// even longer (the spiral).

namespace engine {

class FrameStepper {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 4;

    /// Adds `realSeconds` (negative or non-finite counts as 0) and returns the steps to run now.
    int Advance(double realSeconds);
    /// Time owed that is not yet a whole step, in [0, kStep).
    double Pending() const { return pending_; }

private:
    double pending_ = 0.0;
};

}  // namespace engine
