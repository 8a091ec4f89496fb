#pragma once
// PerEngine<State>(): state of a static facade (Screen, UtcClock, Haptics...) that lives with the current engine, so
// every new engine (every test) starts from the defaults. Without an engine a process-wide fallback is used.
// Main thread only.

#include "engine/core/Engine.h"

namespace engine::detail {

template <class State>
struct PerEngineHolder final : EngineModule {
    explicit PerEngineHolder(Engine&) {}
    State state;
};

/// The state of `engine` (component code, which has its own engine at hand).
template <class State>
State& PerEngine(Engine& engine) {
    return engine.Module<PerEngineHolder<State>>().state;
}

/// The state of the current engine (the static facades).
template <class State>
State& PerEngine() {
    if (Engine* engine = Engine::CurrentOrNull()) return PerEngine<State>(*engine);
    static State fallback;
    return fallback;
}

}  // namespace engine::detail
