#pragma once
// PerEngine<State>(): state of a static facade (Screen, UtcClock, Haptics...) that lives with the current engine, so
// every new engine (every test) starts from the defaults. Without an engine a process-wide fallback is used.
// Main thread only.

#include "engine/core/Engine.h"

namespace engine::detail {

template <class State>
State& PerEngine() {
    struct Holder final : EngineModule {
        explicit Holder(Engine&) {}
        State state;
    };
    if (Engine* engine = Engine::CurrentOrNull()) return engine->Module<Holder>().state;
    static State fallback;
    return fallback;
}

}  // namespace engine::detail
