#pragma once
// EventSystem: the UI's pointer handling, one per engine (an EngineModule; EventSystem::Current()).
//
// It knows which widget is under a screen position (RaycastAll: top-most first, see Canvas.h for the order), keeps
// the selected object (the last interactable Selectable pressed), and turns pointer input into the events of
// PointerHandlers.h. Pointer input arrives either at a screen position (the pointer goes to the top-most widget
// there; nothing under it is fine) or at a widget named by object path (as a finger aimed at it would; see
// UiInput.h). Events are delivered at once, inside the call; the polled state of `Input` sees the same presses
// from the next frame (see InputSystem.h).
//
// A widget takes hits when: its object is active in the hierarchy, it has an enabled Graphic with raycastTarget and
// a RectTransform whose screen rect holds the point, it is under a screen-space canvas that is enabled (and whose
// GraphicRaycaster, if it has one, is enabled), and no canvas group above it blocks raycasts.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<SceneObject> object;  ///< the hit widget's object
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;    ///< the root (or override-sorting) canvas it draws on
    int sortingOrder = 0;  ///< of that canvas
    int depth = 0;         ///< draw order within the canvas (higher is on top)
};

/// The outcome of one injected input.
struct UiResult {
    enum class Status {
        Ok,
        NotFound,         ///< no object at the path, or it is being destroyed
        Inactive,         ///< the object is not active in the hierarchy
        NotInteractable,  ///< a selectable or canvas group on the way refuses input
        Blocked,          ///< a canvas group above it lets the pointer through (blocksRaycasts off)
        NoHandler,        ///< nothing at or above the object handles the event
        NotPressed,       ///< a move or release with no pointer down
    };
    Status status = Status::Ok;
    std::string message;
    /// The widget the pointer went to (the hit, or the named object), when there was one.
    Ref<SceneObject> target;

    bool Ok() const { return status == Status::Ok; }
    explicit operator bool() const { return Ok(); }
};

class EventSystem final : public EngineModule {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    /// The current engine's event system (created on first use).
    static EventSystem& Current();

    /// Every widget under `screenPosition`, top-most first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const;
    /// The top-most widget under `screenPosition`, or null.
    SceneObject* RaycastTop(Vec2 screenPosition) const;
    /// Whether the pointer (`pointerId`; the mouse is 0) is over a widget now: a pressed pointer at its position,
    /// or else the last position the mouse was seen at.
    bool IsPointerOverUI(int pointerId = 0) const;

    /// The last interactable Selectable pressed (empty after pressing something that is not one).
    SceneObject* SelectedObject() const { return selected_.Get(); }
    void SetSelectedObject(SceneObject* object) { selected_ = Ref<SceneObject>(object); }

    /// The screen point a finger aims at to touch `object`: the centre of its screen rect (its position when it
    /// has no rect).
    static Vec2 AimPoint(const SceneObject& object);

    // --- Pointer input (UiInput is the usual way in) ---
    /// A pointer goes down at a screen position, on whatever widget is top-most there.
    UiResult PointerDownAt(Vec2 screenPosition, int pointerId = 0);
    /// A pointer goes down on `object` (checked first: active, reachable, interactable, handled).
    UiResult PointerDownOn(SceneObject& object, int pointerId = 0);
    /// A pressed pointer moves by `delta` pixels: drags begin on the first move.
    UiResult PointerMove(Vec2 delta, int pointerId = 0);
    /// The pointer lifts where it is: up, end of drag, then the click when it is still over the pressed widget.
    UiResult PointerUp(int pointerId = 0);
    bool IsPressed(int pointerId = 0) const;
    /// The pressed pointer whose press went down on `object` (the widget itself or the object taking the press), or
    /// -1.
    int PointerPressing(const SceneObject& object) const;
    /// The event data of a pointer seen before (pressed or not), or null.
    const PointerEventData* PointerData(int pointerId) const;

private:
    struct Pointer;
    Pointer* FindPointer(int pointerId) const;
    Pointer& GetPointer(int pointerId);
    /// Sends exit to the objects the pointer left and enter to those it is now over (`over` and its ancestors).
    void UpdateHover(Pointer& pointer, SceneObject* over);
    /// Checks that a finger could operate `object`; Ok or the reason why not (logged).
    UiResult CheckReachable(SceneObject& object) const;
    UiResult Press(Pointer& pointer, SceneObject* hit);
    /// The root screen-space canvases, placed over the screen, in draw order (bottom first).
    std::vector<Canvas*> SortedCanvases() const;

    Engine& engine_;
    Ref<SceneObject> selected_;
    std::vector<std::unique_ptr<Pointer>> pointers_;  // never removed: handlers may hold on to their data
};

}  // namespace engine
