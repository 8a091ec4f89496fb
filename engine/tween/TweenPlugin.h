#pragma once
// TweenPlugin: what a tween animates. The tween system owns the timing (delay, loops, easing, sequences) and asks
// its plugin to read the start and to write the value at an eased progress. Value tweens over a getter and a setter
// (TweenValue.h) and the custom tweens of Tweens::Custom (punch, shake, look-at) are plugins.

namespace engine {

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    /// Reads the start value. Runs once, the first time the tween plays (after its delay), unless From() ran.
    virtual void Startup() = 0;
    /// Writes the value at eased progress `t` (0 = start, 1 = end; outside [0, 1] for overshooting eases).
    /// `increment` counts the changes an incremental loop adds on top (0 for the first loop and other loop types).
    virtual void Apply(float t, int increment) = 0;
    /// Adds the end to the start read at Startup instead of taking it as is.
    virtual void SetRelative(bool /*relative*/) {}
    /// Swaps the ends: the present value becomes the end and the given end (or present + end when `relative`) is
    /// written at once. False when the plugin cannot (custom tweens).
    virtual bool MakeFrom(bool /*relative*/) { return false; }
};

}  // namespace engine
