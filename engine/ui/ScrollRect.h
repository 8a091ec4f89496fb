#pragma once
// ScrollRect: a viewport over a larger content rect, moved by dragging.
// The normalized position is (0, 0) at the bottom-left of the content and (1, 1) at its top-right: x = how far the
// view has moved right over the content's spare width, y = how far up over its spare height. A content no larger
// than the viewport along an axis reads 0 there. Dragging moves the content by the pointer's movement (in canvas
// units) along the enabled axes, kept inside the viewport (clamped). A change raises onValueChanged (no argument)
// and then `valueChanged` with the new normalized position.

#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    SOAK_COMPONENT(ScrollRect)
public:
    /// The rect that moves.
    Ref<RectTransform> content;
    /// The visible window; empty: this object's own rect.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    BoundEvent onValueChanged;
    Event<Vec2> valueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    RectTransform* View() const;
    /// Moves the content by `delta` (units of its parent; clamped to the viewport); raises the change when it moved.
    void MoveContent(Vec2 delta);
    void RaiseChanged();

    bool dragging_ = false;
};

}  // namespace engine
