/*
 * Queues injected key and pointer samples and, at the start of a frame, turns them into the held,
 * down and up flags and the touch list that polling code reads. OnFrameBegin first clears last
 * frame's transitions, then walks the queue once, passing what fits this frame to Apply and
 * keeping the rest in order for the next. Down and up flags thus last one frame, while held stays
 * set until a release is applied.
 */
#include "engine/ui/InputSystem.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(Engine& /*engine*/) {}

InputSystem& InputSystem::Current() {
    return Engine::Current().Module<InputSystem>();
}

void InputSystem::KeyDown(Key key) {
    queue_.push_back({Sample::Kind::KeyDown, key, 0, {}});
}
void InputSystem::KeyUp(Key key) {
    queue_.push_back({Sample::Kind::KeyUp, key, 0, {}});
}
void InputSystem::PressKey(Key key) {
    // Both samples are queued together; OnFrameBegin takes one per key, which puts the release a
    // frame later.
    KeyDown(key);
    KeyUp(key);
}
void InputSystem::PointerDown(int pointerId, Vec2 position) {
    queue_.push_back({Sample::Kind::PointerDown, Key::None, pointerId, position});
}
void InputSystem::PointerMove(int pointerId, Vec2 position) {
    queue_.push_back({Sample::Kind::PointerMove, Key::None, pointerId, position});
}
void InputSystem::PointerUp(int pointerId, Vec2 position) {
    queue_.push_back({Sample::Kind::PointerUp, Key::None, pointerId, position});
}

bool InputSystem::AnyKeyWentDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; }) ||
           std::any_of(mouse_.begin(), mouse_.end(), [](const MouseState& m) { return m.down; });
}

bool InputSystem::MouseIsDown(int button) const {
    // Buttons outside 0 to 2 read as not held instead of indexing past the array.
    return button >= 0 && button < 3 && mouse_[button].held;
}
bool InputSystem::MouseWentDown(int button) const {
    return button >= 0 && button < 3 && mouse_[button].down;
}
bool InputSystem::MouseWentUp(int button) const {
    return button >= 0 && button < 3 && mouse_[button].up;
}

// The result is null when the finger has no touch; otherwise it is good until touches_ next grows,
// shrinks or is sorted.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::OnFrameBegin() {
    // Last frame's transitions are over.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Touches that stay start the frame as unmoved; the deltas must be zeroed because Apply adds
    // to them.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
    for (KeyState& k : keys_) k.down = k.up = false;
    for (MouseState& m : mouse_) m.down = m.up = false;
    mouseDelta_ = {0.0f, 0.0f};

    // This frame's: per key and per pointer at most one transition; consecutive moves merge. Whatever is deferred
    // holds back everything queued behind it for the same key or pointer, so the order is kept.
    enum class Taken { MovesOnly, Closed };
    std::vector<int> keysTaken;
    std::vector<std::pair<int, Taken>> pointersTaken;
    std::deque<Sample> later;
    for (const Sample& s : queue_) {
        bool apply = true;
        if (s.kind == Sample::Kind::KeyDown || s.kind == Sample::Kind::KeyUp) {
            const int k = static_cast<int>(s.key);
            // The key stays in keysTaken for the whole walk, so down, up, down queued at once
            // spread over three frames.
            apply = std::find(keysTaken.begin(), keysTaken.end(), k) == keysTaken.end();
            if (apply) keysTaken.push_back(k);
        } else {
            const bool isMove = s.kind == Sample::Kind::PointerMove;
            auto it = std::find_if(pointersTaken.begin(), pointersTaken.end(),
                                   [&](const auto& p) { return p.first == s.pointerId; });
            if (it == pointersTaken.end()) {
                // Down, move, move, up queued at once for one pointer also take three frames: the
                // down, both moves together, then the up.
                pointersTaken.emplace_back(s.pointerId, isMove ? Taken::MovesOnly : Taken::Closed);
            } else {
                apply = isMove && it->second == Taken::MovesOnly;
                // Closing the pointer here stops a later move from overtaking the deferred sample.
                if (!apply) it->second = Taken::Closed;
            }
        }
        if (apply)
            Apply(s);
        else
            later.push_back(s);
    }
    queue_ = std::move(later);
}

void InputSystem::Apply(const Sample& s) {
    switch (s.kind) {
        case Sample::Kind::KeyDown: {
            KeyState& k = keys_[Index(s.key)];
            // A repeated KeyDown on a held key is no new press, and a KeyUp on a free key is no
            // release.
            if (!k.held) k.down = true;
            k.held = true;
            return;
        }
        case Sample::Kind::KeyUp: {
            KeyState& k = keys_[Index(s.key)];
            if (k.held) k.up = true;
            k.held = false;
            return;
        }
        default: break;
    }
    const bool mirrorsMouse = s.pointerId == 0;
    if (mirrorsMouse) {
        // Added rather than set, since several moves may merge in one frame: x going 10, 14, 20
        // gives a delta of 10.
        mouseDelta_ += s.position - mousePosition_;
        mousePosition_ = s.position;
        MouseState& m = mouse_[0];
        if (s.kind == Sample::Kind::PointerDown) {
            m.down = !m.held;
            m.held = true;
        } else if (s.kind == Sample::Kind::PointerUp) {
            m.up = m.held;
            m.held = false;
        }
    }
    if (kind_ != PointerKind::Touch) return;
    Touch* t = FindTouch(s.pointerId);
    switch (s.kind) {
        case Sample::Kind::PointerDown:
            // A second down for a finger still listed restarts its touch, so finger ids stay
            // unique in the list.
            if (!t) {
                touches_.push_back(Touch{});
                t = &touches_.back();
                t->fingerId = s.pointerId;
            }
            t->phase = TouchPhase::Began;
            t->position = s.position;
            t->deltaPosition = {0.0f, 0.0f};
            break;
        case Sample::Kind::PointerMove:
            // A move without a touch, from a finger that is not down, leaves the list alone.
            if (!t) return;
            t->deltaPosition += s.position - t->position;
            t->position = s.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        case Sample::Kind::PointerUp:
            if (!t) return;
            // The travel up to the lifting point still counts in the Ended frame.
            t->deltaPosition += s.position - t->position;
            t->position = s.position;
            t->phase = TouchPhase::Ended;
            break;
        default: break;
    }
    // Keeps finger order for access by index; t must not be used after this, because sorting moves
    // the elements.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

}  // namespace engine
