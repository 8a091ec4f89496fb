#pragma once
// Static view of the current engine's seeded random source, for game code (see RandomSource.h). It stays on the
// current engine by design (see Engine.h); engine code with an object at hand uses its engine's Random().

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static float Value();                                  ///< [0, 1)
    static int Range(int minInclusive, int maxExclusive);  ///< max <= min gives min
    static float Range(float minInclusive, float maxInclusive);
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
    static Quat Rotation();
    static void Seed(uint64_t seed);
    /// Tests: the next draws take these unit values in [0, 1) (see RandomSource::Script).
    static void Script(std::vector<float> unitValues);
};

}  // namespace engine
