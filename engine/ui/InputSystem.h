#pragma once
// InputSystem: the state behind the polled `Input`, one per engine (an EngineModule, created on first use).
//
// Injected input is queued and applied at the start of the next frame (phase 1), one transition per frame for each
// key and each pointer, so that a press and its release never fall into the same frame:
//   - a tap: touch Began (mouse button 0 down) in the next frame, Ended (button up) in the frame after;
//   - a held pointer: Began, then Stationary frames, Moved in a frame where it moved (moves queued between two
//     frames merge into one), Ended when released;
//   - a key press: down in the next frame, up in the frame after; a key held with KeyDown stays down until KeyUp.
// A touch that ended is gone the frame after its Ended frame.
// Pointer kind: on a phone (Touch, the default) pointers are touches and the first one also drives mouse button 0
// and the mouse position; with Mouse, pointers are the mouse only (no touches).

#include <array>
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"

namespace engine {

enum class PointerKind { Touch, Mouse };

class InputSystem final : public EngineModule {
public:
    explicit InputSystem(Engine& engine);

    static InputSystem& Current();

    // --- Injection (applied from the next frame) ---
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// Down, then up a frame later.
    void PressKey(Key key);
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    void SetPointerKind(PointerKind kind) { kind_ = kind; }
    PointerKind GetPointerKind() const { return kind_; }
    /// Injected input not yet applied to a frame.
    bool HasPending() const { return !queue_.empty(); }

    // --- This frame's state (what Input reads) ---
    bool KeyIsDown(Key key) const { return keys_[Index(key)].held; }
    bool KeyWentDown(Key key) const { return keys_[Index(key)].down; }
    bool KeyWentUp(Key key) const { return keys_[Index(key)].up; }
    bool AnyKeyWentDown() const;
    bool MouseIsDown(int button) const;
    bool MouseWentDown(int button) const;
    bool MouseWentUp(int button) const;
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 MouseDelta() const { return mouseDelta_; }
    const std::vector<Touch>& Touches() const { return touches_; }

    // EngineModule
    int Order() const override { return -100; }
    void OnFrameBegin() override;

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct MouseState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Sample {
        enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp } kind;
        Key key = Key::None;
        int pointerId = 0;
        Vec2 position{0.0f, 0.0f};
    };
    static size_t Index(Key key) {
        const auto i = static_cast<size_t>(key);
        return i < static_cast<size_t>(Key::Count) ? i : 0;
    }
    void Apply(const Sample& sample);
    Touch* FindTouch(int fingerId);

    PointerKind kind_ = PointerKind::Touch;
    std::deque<Sample> queue_;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    std::array<MouseState, 3> mouse_{};
    Vec2 mousePosition_{0.0f, 0.0f};
    Vec2 mouseDelta_{0.0f, 0.0f};
    std::vector<Touch> touches_;
};

}  // namespace engine
