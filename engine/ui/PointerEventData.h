#pragma once
// PointerEventData: what a pointer event handler is told about the finger (or mouse button) that caused the event.
// Screen positions are in pixels with the origin at the bottom-left corner of the screen, y up (the same space as
// Input::MousePosition and Touch::position).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    /// 0 for the first finger (and the mouse); further fingers count up.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    /// Where the pointer is now.
    Vec2 position{0.0f, 0.0f};
    /// Movement since the previous event of this pointer (drags: the screen delta of this step).
    Vec2 delta{0.0f, 0.0f};
    /// Where the pointer went down.
    Vec2 pressPosition{0.0f, 0.0f};
    /// The widget the pointer went down on (the top-most hit, before looking for a handler above it).
    Ref<SceneObject> pointerPressRaycast;
    /// The object that received the pointer-down (or, without one, the click handler).
    Ref<SceneObject> pointerPress;
    /// The object receiving drag events, if any.
    Ref<SceneObject> pointerDrag;
    /// The object currently under the pointer.
    Ref<SceneObject> pointerEnter;
    bool dragging = false;
    /// Taps in quick succession; always 1 for injected input.
    int clickCount = 1;
    /// A handler may mark the event used; the event system itself does not read it.
    bool used = false;
};

}  // namespace engine
