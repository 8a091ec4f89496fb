/*
 * Switches a progress dot between its looks by hiding all three and then showing one. Both named
 * setters and the wake-up go through SetActiveDot, which picks the pop by comparing the reference
 * it was given with the fields.
 */
#include "game/foundation/DotData.h"

#include "engine/content/Reflect.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kPopScale = 1.2f;
/// Seconds of each half of the pop, and of the pause before the current target's pop.
constexpr float kPopHalf = 0.2f;

// Queues the optional pause, the growth and the return in one sequence. With a 0.2 s delay the dot
// peaks at 0.4 s and rests at 0.6 s; without one, at 0.2 s and 0.4 s.
void Pop(engine::SceneObject& dot, float delay) {
    engine::Transform& t = dot.GetTransform();
    engine::Sequence pop = engine::Tweens::NewSequence();
    if (delay > 0.0f) pop.AppendInterval(delay);
    // The second half ends at scale 1, not at the scale the dot had before, so the looks are
    // expected to rest at 1.
    pop.Append(engine::DoScale(t, kPopScale, kPopHalf).SetEase(engine::Ease::OutBack))
        .Append(engine::DoScale(t, 1.0f, kPopHalf).SetEase(engine::Ease::InBack));
    pop.SetTarget(t);
}

}  // namespace

void DotData::OnWake() {
    SetActiveDot(emptyDot);
}

void DotData::SetActiveDot(engine::Ref<engine::SceneObject> activeDot) {
    for (const auto* dot : {&emptyDot, &currentTargetDot, &TargetKilledDot})
        if (*dot) (*dot)->SetActive(false);
    // A null reference leaves all three looks hidden.
    if (!activeDot) return;
    activeDot->SetActive(true);
    // The pop starts after activation. An object that is neither of these two looks is shown
    // without one.
    if (activeDot == currentTargetDot)
        Pop(*activeDot, kPopHalf);
    else if (activeDot == TargetKilledDot)
        Pop(*activeDot, 0.0f);
}

void DotData::SetToCurrentTarget() {
    SetActiveDot(currentTargetDot);
}

void DotData::SetToTargetKilled() {
    SetActiveDot(TargetKilledDot);
}

REFLECT_COMPONENT(DotData, FIELDS(emptyDot, currentTargetDot, TargetKilledDot),
                  OPERATIONS(SetActiveDot, SetToCurrentTarget, SetToTargetKilled));

}  // namespace game
