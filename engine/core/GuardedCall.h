#pragma once
// GuardedCall: the one way the engine runs game code (lifecycle callbacks, routines and their wait conditions,
// delayed calls, event handlers, bound operations, main-thread jobs, tween callbacks, UI handlers, contact and
// animator callbacks). Whatever the code throws (a std::exception or any other value) is caught, logged as one error
// line and swallowed, so the frame goes on; what becomes of the thrower afterwards is the caller's rule (a routine
// ends, a tween is killed, a repeating delayed call keeps repeating).
//
// The line names the code's owner, then what ran:
//   "PlayerStats on /Player: OnUpdate threw: out of ammo"
//   "main-thread job threw: a value of type int"         (no owner: a job, a tween without a target)
// A scene object owner reads "SceneObject on /Path".

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class EngineObject;

namespace detail {
/// Logs the exception being handled (call it inside a catch block) in the one format above.
void LogGuardedException(const EngineObject* owner, std::string_view what);
}  // namespace detail

/// Runs `f`; false when it threw (logged, swallowed). `owner` may be null or a component, object or any engine object.
/// `what` is text, or a callable returning the text when it costs something to build (it runs only on a throw).
template <class What, class F>
bool GuardedCall(const EngineObject* owner, What&& what, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<What&>) {
            const std::string text = what();
            detail::LogGuardedException(owner, text);
        } else {
            detail::LogGuardedException(owner, what);
        }
        return false;
    }
}

/// Logs an exception captured earlier (a routine's) in the same format.
inline void LogCapturedException(const EngineObject* owner, std::string_view what, std::exception_ptr exception) {
    GuardedCall(owner, what, [&] { std::rethrow_exception(std::move(exception)); });
}

}  // namespace engine
