// The engine's own cost: one frame over many active components, and resolving a handle.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// The update is a single float add, so the frame time measured is almost all the engine's cost of
// reaching each component.
class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void OnUpdate() override { angle += 1.0f; }
};

void BM_FrameWithActiveComponents(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e({.inMemoryStore = true});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) e.CreateObject("S").AddComponent<Spinner>();
    e.Step(1.0 / 60);  // starts
    for (auto _ : state) e.Step(1.0 / 60);
    // An inverted rate is CPU seconds divided by count times iterations: 10000 components in a 50
    // us frame give 5e-9 s, which the console prints as 5n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResolveHandle(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e({.inMemoryStore = true});
    std::vector<engine::Ref<Spinner>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(e.CreateObject("S").AddComponent<Spinner>());
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because there are 1024 handles, a power of two: i = 1024 reads
        // refs[0] again.
        benchmark::DoNotOptimize(refs[i & 1023].Get());
        ++i;
    }
}
BENCHMARK(BM_ResolveHandle);

}  // namespace
