#pragma once
// Input: the polled state of keys, mouse buttons and touches of this frame, for dev tools, tutorials and demos.
// Fed by UiInput (pointers) and InputSystem (keys); see InputSystem.h for how injected input maps onto frames.
// Positions are screen pixels from the bottom-left corner, y up.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  ///< the number of keys, not a key
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f, 0.0f};
    /// Movement since the previous frame, pixels.
    Vec2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    /// Down this frame / held / released this frame.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    /// True in the frame any key (or mouse button) went down.
    static bool AnyKeyDown();

    /// Mouse buttons 0 (left, also the first finger), 1 (right), 2 (middle).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// The mouse (or first finger) position; kept after release.
    static Vec2 MousePosition();

    /// Fingers on the screen this frame, a finger that lifted this frame included (phase Ended).
    static int TouchCount();
    /// The i-th touch of this frame, in finger order; out of range: a default touch with a logged error.
    static Touch GetTouch(int index);

    /// "Horizontal" / "Vertical": -1, 0 or 1 from the arrow keys and A/D, W/S; "Mouse X" / "Mouse Y": the mouse
    /// movement of this frame in pixels. Unknown names: 0 with a warning (once per name).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
};

}  // namespace engine
