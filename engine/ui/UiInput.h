#pragma once
// UiInput: pointer input injected the way a finger would give it, for tests, autoplay and tools.
//
// By object path ("/Canvas/Panel/PlayButton"): the finger aims at the centre of that widget and the events go to
// it (and up from it to its handlers, see PointerHandlers.h), whatever lies on top of it. The call fails, with a
// log line and no event delivered, when there is no such object (or it is being destroyed), it is inactive, a
// canvas group above it blocks raycasts, a selectable or canvas group on the way is not interactable, or nothing
// at or above it handles pointer input.
// At a screen position: the events go to the top-most widget there (nothing there is not an error: the finger
// touched the game world).
//
// The UI events run inside the call. The same presses reach the polled `Input` from the next frame, one transition
// per frame (see InputSystem.h). Pointer 0 is the first finger (and the mouse); pressing a pointer that is already
// down releases it first (with its up, click and end of drag).

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"

namespace engine {

class UiInput {
public:
    /// Down, up and click on the widget.
    static UiResult Tap(std::string_view path);
    /// The pointer goes down on the widget and stays down (hold).
    static UiResult Down(std::string_view path, int pointerId = 0);
    /// The pointer pressing on the widget lifts (NotPressed when none is).
    static UiResult Up(std::string_view path);
    /// Down on the widget, `steps` moves adding up to (dx, dy) pixels (begin drag on the first, a drag on each,
    /// end drag), then up. As with a finger, a click follows when the release is still over the press and no other
    /// object took the drag.
    static UiResult Drag(std::string_view path, float dx, float dy, int steps = 1);

    /// A held pointer moves by (dx, dy) pixels.
    static UiResult MoveBy(float dx, float dy, int pointerId = 0);
    /// A held pointer lifts where it is.
    static UiResult Release(int pointerId = 0);

    static UiResult TapAt(Vec2 screenPosition);
    static UiResult DownAt(Vec2 screenPosition, int pointerId = 0);
    static UiResult DragAt(Vec2 screenPosition, float dx, float dy, int steps = 1);

    /// Taps the input field at `path`, types `text` in place of its text, and ends the edit.
    static UiResult Type(std::string_view path, const std::string& text);

    /// Polled-input injection (keys have no UI events): see InputSystem.h.
    static void PressKey(Key key);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    /// Touch (a phone, the default) or Mouse (a desktop).
    static void SetPointerKind(PointerKind kind);
};

}  // namespace engine
