/*
 * Static front for polled input: the calls read the current engine's InputSystem, which applies
 * queued input at the start of a frame, so answers agree within that frame. GetAxis builds its key
 * axes from held keys and takes its mouse axes from the frame's movement.
 */
#include "engine/ui/Input.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/InputSystem.h"

namespace engine {

namespace {
InputSystem& State() {
    return InputSystem::Current();
}
}  // namespace

bool Input::GetKeyDown(Key key) {
    return State().KeyWentDown(key);
}
bool Input::GetKey(Key key) {
    return State().KeyIsDown(key);
}
bool Input::GetKeyUp(Key key) {
    return State().KeyWentUp(key);
}
bool Input::AnyKeyDown() {
    return State().AnyKeyWentDown();
}

bool Input::GetMouseButtonDown(int button) {
    return State().MouseWentDown(button);
}
bool Input::GetMouseButton(int button) {
    return State().MouseIsDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().MouseWentUp(button);
}
Vec2 Input::MousePosition() {
    return State().MousePosition();
}

int Input::TouchCount() {
    return static_cast<int>(State().Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().Touches();
    // Checked as a signed number before the cast below, so -1 is refused instead of becoming a
    // huge size_t.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch({}): there are {} touches", index, touches.size());
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    auto keyAxis = [](Key negA, Key negB, Key posA, Key posB) {
        const bool neg = GetKey(negA) || GetKey(negB);
        const bool pos = GetKey(posA) || GetKey(posB);
        // Opposite keys cancel: left and right held give 1 - 1 = 0, while both keys of one side
        // still give 1.
        return static_cast<float>(pos) - static_cast<float>(neg);
    };
    if (name == "Horizontal") return keyAxis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
    if (name == "Vertical") return keyAxis(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
    if (name == "Mouse X") return State().MouseDelta().x;
    if (name == "Mouse Y") return State().MouseDelta().y;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    std::lock_guard lock(mutex);
    // The set keeps unknown names across calls, and insert reports true only for a new one; the
    // lock guards it when several threads ask.
    if (warned.insert(std::string(name)).second) Log::Warning("Input.GetAxis: no axis \"{}\"", name);
    return 0.0f;
}

}  // namespace engine
