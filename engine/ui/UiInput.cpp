/*
 * Turns simulated finger and key actions into calls on the event system and the input system.
 * Calls by path first resolve a live object and press on it, while calls by position hand the
 * point straight to the event system. Taps, drags and typing are sequences on pointer 0. No state
 * is kept here, so a held pointer is known only by its id.
 */
#include "engine/ui/UiInput.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

EventSystem& Events() {
    return EventSystem::Current();
}

/// The live object at `path`, or the failure (logged).
SceneObject* Resolve(std::string_view path, UiResult& failure) {
    SceneObject* object = Engine::Current().Find(path, true);
    // An object that is being destroyed can still be found, so it is treated as missing.
    if (object && !object->IsDestroying()) return object;
    failure.status = UiResult::Status::NotFound;
    failure.message = "no object at \"" + std::string(path) + "\"";
    Log::Error("UI input: {}", failure.message);
    return nullptr;
}

}  // namespace

UiResult UiInput::Tap(std::string_view path) {
    UiResult r = Down(path, 0);
    if (!r) return r;
    UiResult up = Events().PointerUp(0);
    // The press's result is returned when both succeed; a failed release takes its place.
    return up ? r : up;
}

UiResult UiInput::Down(std::string_view path, int pointerId) {
    UiResult r;
    SceneObject* object = Resolve(path, r);
    if (!object) return r;
    return Events().PointerDownOn(*object, pointerId);
}

UiResult UiInput::Up(std::string_view path) {
    UiResult r;
    SceneObject* object = Resolve(path, r);
    if (!object) return r;
    // A negative id means no pointer is pressing the object, which falls through to NotPressed.
    if (const int id = Events().PointerPressing(*object); id >= 0) return Events().PointerUp(id);
    r.status = UiResult::Status::NotPressed;
    r.message = "no pointer is down on " + object->Path();
    Log::Warning("UI input: {}", r.message);
    return r;
}

UiResult UiInput::Drag(std::string_view path, float dx, float dy, int steps) {
    UiResult r = Down(path, 0);
    if (!r) return r;
    const int n = steps < 1 ? 1 : steps;
    // The equal parts add up to the whole: dx = 100 in 4 steps gives four moves of 25. A step
    // count below 1 was raised to 1, which also avoids dividing by zero.
    for (int i = 0; i < n; ++i) Events().PointerMove({dx / static_cast<float>(n), dy / static_cast<float>(n)}, 0);
    Events().PointerUp(0);
    return r;
}

UiResult UiInput::MoveBy(float dx, float dy, int pointerId) {
    return Events().PointerMove({dx, dy}, pointerId);
}

UiResult UiInput::Release(int pointerId) {
    return Events().PointerUp(pointerId);
}

UiResult UiInput::TapAt(Vec2 screenPosition) {
    // Unlike Tap, the release follows whatever the press reports, and the press's result is what
    // the caller gets.
    UiResult r = Events().PointerDownAt(screenPosition, 0);
    Events().PointerUp(0);
    return r;
}

UiResult UiInput::DownAt(Vec2 screenPosition, int pointerId) {
    return Events().PointerDownAt(screenPosition, pointerId);
}

UiResult UiInput::DragAt(Vec2 screenPosition, float dx, float dy, int steps) {
    // Unlike Drag, the moves and the release go out whatever this press reports.
    UiResult r = Events().PointerDownAt(screenPosition, 0);
    const int n = steps < 1 ? 1 : steps;
    for (int i = 0; i < n; ++i) Events().PointerMove({dx / static_cast<float>(n), dy / static_cast<float>(n)}, 0);
    Events().PointerUp(0);
    return r;
}

UiResult UiInput::Type(std::string_view path, const std::string& text) {
    UiResult r;
    SceneObject* object = Resolve(path, r);
    if (!object) return r;
    // Looked up before the tap, so an object without the field gets no events.
    InputField* field = object->GetComponent<InputField>();
    if (!field) {
        r.status = UiResult::Status::NoHandler;
        r.message = object->Path() + " has no InputField";
        r.target = Ref<SceneObject>(object);
        Log::Warning("UI input: {}", r.message);
        return r;
    }
    r = Tap(path);
    if (!r) return r;
    const Ref<InputField> ref(field);
    if (ref) ref->SetText(text);
    // Tested again, so the edit is not ended on a field that is gone after SetText.
    if (ref) ref->EndEdit();
    return r;
}

// Keys bypass the event system and go straight to the input system.
void UiInput::PressKey(Key key) {
    InputSystem::Current().PressKey(key);
}
void UiInput::KeyDown(Key key) {
    InputSystem::Current().KeyDown(key);
}
void UiInput::KeyUp(Key key) {
    InputSystem::Current().KeyUp(key);
}
void UiInput::SetPointerKind(PointerKind kind) {
    InputSystem::Current().SetPointerKind(kind);
}

}  // namespace engine
