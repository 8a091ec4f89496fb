#pragma once
// MenuEntrance: the moves the menu screens build their entrance sequences from, and the running entrance itself.
//
// An element *enters from* a start position: its resting anchored position is kept, it is put at the start at once,
// and an out-back tween brings it back to rest. An element *scales in*: its resting scale is kept, it is set to zero,
// and a 0.2 s tween brings it back. A missing element (an empty reference) is left out of the sequence.
//
// A screen that is shown again while its entrance still runs must not take a mid-flight position or scale for the
// resting one: Finish() completes the running entrance (every element at rest, its completion run) before the next
// one is built, and the screens call it when hidden too.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MenuEntrance {
public:
    /// Starts a new entrance sequence (finishing the one running).
    engine::Sequence& Begin();
    /// Completes the running entrance at once, if any.
    void Finish();
    bool Running() const;

    /// The start position of an element from its resting one.
    using StartFrom = std::function<engine::Vec2(engine::Vec2 rest)>;
    /// Appends (or joins, `join`) `rect` entering from `start` over `duration` s after `delay` s.
    void Enter(const engine::Ref<engine::RectTransform>& rect, bool join, const StartFrom& start, float duration,
               float delay = 0.0f);
    /// Appends (or joins) `transform` scaling in over 0.2 s with `ease`.
    void ScaleIn(const engine::Ref<engine::Transform>& transform, bool join, engine::Ease ease);
    void ScaleIn(const engine::Ref<engine::RectTransform>& rect, bool join, engine::Ease ease);

    static StartFrom Offset(engine::Vec2 by);
    static StartFrom AtX(float x);
    static StartFrom AtY(float y);
    static StartFrom At(engine::Vec2 position);

private:
    void Add(engine::Tween tween, bool join);
    engine::Sequence sequence_;
};

}  // namespace game
