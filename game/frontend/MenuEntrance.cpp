/*
 * Builds a menu screen's entrance one sequence at a time. `Begin` opens the sequence, then each
 * `Enter` or `ScaleIn` call puts its element in the start state at once and adds the tween that
 * returns it to rest. Call order is therefore play order, and `join` runs a move beside the one
 * added before it.
 */
#include "game/frontend/MenuEntrance.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace game {

engine::Sequence& MenuEntrance::Begin() {
    Finish();
    sequence_ = engine::Tweens::NewSequence();
    return sequence_;
}

void MenuEntrance::Finish() {
    // Killing with `true` completes the tweens first, so elements land at rest instead of freezing
    // mid-flight.
    if (sequence_.IsActive()) sequence_.Kill(true);
}

bool MenuEntrance::Running() const {
    return sequence_.IsActive();
}

void MenuEntrance::Add(engine::Tween tween, bool join) {
    if (join) {
        sequence_.Join(std::move(tween));
    } else {
        sequence_.Append(std::move(tween));
    }
}

void MenuEntrance::Enter(const engine::Ref<engine::RectTransform>& rect, bool join, const StartFrom& start,
                         float duration, float delay) {
    if (!rect) return;
    // Rest must be read before the start is written, since the tween's target is this value.
    const engine::Vec2 rest = rect->AnchoredPosition();
    rect->SetAnchoredPosition(start(rest));
    engine::Tween move = engine::DoAnchorPos(*rect, rest, duration);
    move.SetEase(engine::Ease::OutBack);
    if (delay > 0.0f) move.SetDelay(delay);
    Add(std::move(move), join);
}

void MenuEntrance::ScaleIn(const engine::Ref<engine::Transform>& transform, bool join, engine::Ease ease) {
    if (!transform) return;
    const engine::Vec3 rest = transform->LocalScale();
    transform->SetLocalScale(engine::Vec3(0.0f));
    engine::Tween scale = engine::DoScale(*transform, rest, 0.2f);
    scale.SetEase(ease);
    Add(std::move(scale), join);
}

void MenuEntrance::ScaleIn(const engine::Ref<engine::RectTransform>& rect, bool join, engine::Ease ease) {
    if (!rect) return;
    ScaleIn(engine::Ref<engine::Transform>(rect->GetTransform()), join, ease);
}

MenuEntrance::StartFrom MenuEntrance::Offset(engine::Vec2 by) {
    // `by` is captured by value, so the function outlives this call. With `by` (0, -100), a rest
    // of (20, 40) starts at (20, -60).
    return [by](engine::Vec2 rest) { return rest + by; };
}
MenuEntrance::StartFrom MenuEntrance::AtX(float x) {
    return [x](engine::Vec2 rest) { return engine::Vec2(x, rest.y); };
}
MenuEntrance::StartFrom MenuEntrance::AtY(float y) {
    return [y](engine::Vec2 rest) { return engine::Vec2(rest.x, y); };
}
MenuEntrance::StartFrom MenuEntrance::At(engine::Vec2 position) {
    return [position](engine::Vec2) { return position; };
}

}  // namespace game
