#pragma once
// Timed routines on C++20 coroutines. A routine is a member function returning `Routine` that co_awaits waits:
//
//   engine::Routine LevelHandler::Open() {
//       EnableObjects();
//       co_await engine::EndOfFrame();
//       SetInitialPosition();
//   }
//   StartRoutine(Open());   // the first segment runs inside this call
//
// Waits: Wait(s) (scaled time), WaitRealtime(s), NextFrame(), EndOfFrame(), NextPhysicsStep(), Until(predicate),
// `co_await OtherRoutine()` (runs a nested routine to its end), `co_await handle` (a routine started elsewhere, also
// on another component), and `co_await operation` (an async operation such as a scene load).
//
// Timing, stated here once (pinned by tests/engine/core/RoutineTest.cpp; the phases are those of Engine.h):
//  - The first segment runs inside StartRoutine. Later segments run in the routine phase (5), after a physics step
//    (3) or at the end of the frame (8), each routine in start order.
//  - Wait, WaitRealtime, NextFrame and Until resume in the routine phase of the first frame where the wait is over,
//    never in the frame the wait began: Wait(0) and NextFrame() resume next frame; scaled waits stand still at time
//    scale 0, real-time waits go on; an Until predicate is first asked in the next frame.
//  - EndOfFrame resumes at the end of the current frame (after OnLateUpdate); begun at the end of a frame, at the end
//    of the next one. NextPhysicsStep resumes after the next physics step and its contact callbacks.
//  - A nested routine (`co_await OtherRoutine()`) is part of the awaiting routine: when it ends, the awaiting one
//    goes on at once, in the same phase.
//  - A routine awaiting a handle resumes in the first routine phase that begins after the awaited routine ended, and
//    not in the frame its wait began: the same frame when the awaited one ended in a physics step, the next frame
//    when it ended in the routine phase or at the end of the frame. An ended or empty handle does not suspend.
//  - A routine stops when its object is deactivated or destroyed, or by StopRoutine/StopAllRoutines; it goes on
//    when only its component is disabled. A routine that stops itself runs on to its next wait and ends there. A
//    routine awaiting a routine that was stopped is stopped too.
// Never keep raw pointers across a wait: resolve Ref<T> handles again after every co_await.
//
// Compiler trap (g++ 12): a lambda that captures something with a destructor (a shared_ptr, a std::function, a
// handle with state), written as a temporary inside the co_await expression, is destroyed twice. Name it first:
//   auto ready = [op] { return op.IsDone(); };
//   co_await engine::Until(ready);        // not: co_await engine::Until([op] { ... });

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineTask;

enum class WaitKind { Running, NextFrame, Scaled, Realtime, EndOfFrame, PhysicsStep, Until, Task };

/// Handle of a started routine; empty when StartRoutine could not start it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;           // the started routine this frame belongs to
        std::coroutine_handle<> continuation;  // the routine awaiting this one inline, if any
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) return h.promise().continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a Routine runs it as a nested part of the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().continuation = parent;
        handle_.promise().task = parent.promise().task;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// What a suspended routine waits for.
struct WaitState {
    WaitKind kind = WaitKind::Running;
    double seconds = 0.0;  // Scaled, Realtime: the length asked for; the routine's scheduler sets `until` from it
    double until = 0.0;    // Scaled: scaled time; Realtime: real time since start
    uint64_t frame = 0;    // the frame the wait began in (never resume in it)
    std::function<bool()> predicate;
    uint64_t taskId = 0;  // Task: the routine awaited
};

namespace detail {
/// Records `wait` as what the awaiting routine waits for; implemented by the scheduler.
void SuspendOn(Routine::Handle routine, WaitState wait);
WaitState MakeWait(WaitKind kind, double seconds);
}  // namespace detail

struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time (stands still at time scale 0). Wait(0) resumes next frame.
inline WaitAwaiter Wait(double seconds) {
    return {detail::MakeWait(WaitKind::Scaled, seconds)};
}
/// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) {
    return {detail::MakeWait(WaitKind::Realtime, seconds)};
}
/// Resumes at the routine phase of the next frame.
inline WaitAwaiter NextFrame() {
    return {detail::MakeWait(WaitKind::NextFrame, 0)};
}
/// Resumes at the end of the current frame, after OnLateUpdate.
inline WaitAwaiter EndOfFrame() {
    return {detail::MakeWait(WaitKind::EndOfFrame, 0)};
}
/// Resumes after the next physics step (and its contact callbacks).
inline WaitAwaiter NextPhysicsStep() {
    return {detail::MakeWait(WaitKind::PhysicsStep, 0)};
}
/// Resumes at the first routine phase, from the next frame on, where `predicate` returns true.
inline WaitAwaiter Until(std::function<bool()> predicate) {
    WaitAwaiter a{detail::MakeWait(WaitKind::Until, 0)};
    a.wait.predicate = std::move(predicate);
    return a;
}

/// `co_await handle` waits for a routine started elsewhere (possibly on another component) to end; a routine that
/// has already ended (or an empty handle) does not suspend.
struct TaskAwaiter {
    RoutineHandle handle;
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline TaskAwaiter operator co_await(RoutineHandle handle) {
    return {handle};
}

}  // namespace engine
