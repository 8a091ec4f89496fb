/*
 * Passes each static draw to the current engine's random source, so game code here and engine code
 * using that source advance one shared sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
RandomSource& R() {
    return Engine::Current().Random();
}
}  // namespace

float Random::Value() {
    return R().Value();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return R().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return R().Range(minInclusive, maxInclusive);
}
Vec3 Random::InsideUnitSphere() {
    return R().InsideUnitSphere();
}
Vec3 Random::OnUnitSphere() {
    return R().OnUnitSphere();
}
Vec2 Random::InsideUnitCircle() {
    return R().InsideUnitCircle();
}
Quat Random::Rotation() {
    return R().Rotation();
}
void Random::Seed(uint64_t seed) {
    R().Seed(seed);
}
// The vector is taken by value and moved on, so a temporary argument costs no copy of its
// elements.
void Random::Script(std::vector<float> unitValues) {
    R().Script(std::move(unitValues));
}

}  // namespace engine
