// Physics query throughput against a scene of 200 static colliders (100 boxes, 60 spheres, 40 capsules) scattered
// over 100 x 20 x 100 m, through the Physics facade as game code calls it. Rays are 50 m long from random points in
// random directions (few hit: the props are sparse) or aimed at a random prop (nearly all hit); overlap spheres have
// a 5 m radius. Run from a release build:
//   bench_physics_bench --benchmark_min_time=0.5   (Google Benchmark 1.7 takes a plain number)

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vec3;

// Builds one static scene and 4096 random query inputs, then times raycasts, sphere casts and
// overlap queries against it. Each benchmark fetches the shared scenario through Get() before its
// timing loop, so the setup is not measured. Iteration i reads entry i & 4095 of the input
// vectors, which the constructor fills together and which therefore have equal length. No
// benchmark steps the engine, so the colliders stay where the constructor left them and the
// results can be compared with each other.
struct Scenario {
    std::unique_ptr<engine::Engine> engine;
    std::vector<Vec3> origins, directions;
    std::vector<Vec3> aimed;  // from origins[i] towards a random prop (nearly every ray hits)

    Scenario() {
        engine::Log::SetConsoleEnabled(false);
        engine::EngineOptions options;
        options.inMemoryStore = true;
        engine = std::make_unique<engine::Engine>(options);
        engine->Scenes().CreateScene("Bench");
        // The fixed seed gives the same scene and the same rays on every run with one standard
        // library. Adding, removing or reordering a draw below shifts all later values, and with
        // them the measured workload.
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> x(-50.0f, 50.0f), y(0.0f, 20.0f), size(0.5f, 3.0f), unit(-1.0f, 1.0f);
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& o = engine->CreateObject("Prop" + std::to_string(i));
            o.GetTransform().SetPosition({x(rng), y(rng), x(rng)});
            o.GetTransform().SetEulerAngles({0.0f, unit(rng) * 180.0f, 0.0f});
            // Spreads the props evenly over layers 0 to 3, 50 on each, which gives the masked
            // raycast below something to filter out.
            o.SetLayer(i % 4);
            if (i < 100) {
                o.AddComponent<engine::BoxCollider>()->size = {size(rng), size(rng), size(rng)};
            } else if (i < 160) {
                // Here the drawn size is a diameter, so radii run from 0.25 to 1.5 m.
                o.AddComponent<engine::SphereCollider>()->radius = size(rng) * 0.5f;
            } else {
                auto* c = o.AddComponent<engine::CapsuleCollider>();
                c->radius = 0.4f;
                // The added 0.8 m is twice the radius: heights run from 1.3 to 3.8 m and stay
                // above the capsule's own diameter.
                c->height = size(rng) + 0.8f;
            }
        }
        engine->StepFrames(2, 0.02);  // builds the world
        std::vector<Vec3> props;
        engine->VisitObjects(false, [&](engine::SceneObject& o) {
            props.push_back(o.GetTransform().Position());
            return true;
        });
        std::uniform_int_distribution<size_t> pick(0, props.size() - 1);
        // The count must stay a power of two equal to the benchmarks' mask plus one: with 4096
        // entries, index 4096 & 4095 wraps to 0 without a division in the timed loop.
        for (int i = 0; i < 4096; ++i) {
            origins.push_back({x(rng), y(rng), x(rng)});
            // Scaling y by 0.3 before normalising flattens the rays, so that fewer of them leave
            // the 20 m high scene early.
            directions.push_back(engine::math::Normalized({unit(rng), unit(rng) * 0.3f, unit(rng)}));
            aimed.push_back(engine::math::Normalized(props[pick(rng)] - origins.back()));
        }
    }
};

Scenario& Get() {
    // Built on the first call and kept until the process exits, so whichever benchmark runs first
    // pays for the setup and the others reuse it.
    static Scenario scenario;
    return scenario;
}

void BM_RaycastClosest(benchmark::State& state) {
    Scenario& s = Get();
    size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        const size_t k = i++ & 4095;
        // Each hit adds one, so the counter below is a fraction: 1024 hits in 4096 iterations give
        // a hit_rate of 0.25.
        hits += engine::Physics::Raycast(s.origins[k], s.directions[k], hit, 50.0f);
        benchmark::DoNotOptimize(hit);
    }
    // One query per iteration, so the reported items per second are queries per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastClosest);

void BM_RaycastAimed(benchmark::State& state) {
    Scenario& s = Get();
    size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        const size_t k = i++ & 4095;
        // The spawn volume's diagonal is about 143 m (the root of 100² + 20² + 100²), so 200 m
        // reaches the chosen prop from any origin.
        hits += engine::Physics::Raycast(s.origins[k], s.aimed[k], hit, 200.0f, engine::Physics::AllLayers);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAimed);

void BM_RaycastAnyNoHitInfo(benchmark::State& state) {
    Scenario& s = Get();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ & 4095;
        // The mask has only bit 1 set, while the props with i % 4 == 1 are on layer 1: 50 of the
        // 200.
        benchmark::DoNotOptimize(engine::Physics::Raycast(s.origins[k], s.directions[k], 50.0f, 1 << 1));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastAnyNoHitInfo);

void BM_RaycastNonAlloc(benchmark::State& state) {
    Scenario& s = Get();
    // Lives outside the loop so that every query reuses the same storage.
    std::array<engine::RaycastHit, 15> buffer;
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ & 4095;
        benchmark::DoNotOptimize(engine::Physics::RaycastNonAlloc(s.origins[k], s.directions[k], buffer, 50.0f));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastNonAlloc);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
    Scenario& s = Get();
    std::array<engine::Collider*, 20> buffer{};
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const size_t k = i++ & 4095;
        // The sum feeds the "found" counter, the mean result per query, which also keeps the
        // calls' results in use.
        found += static_cast<size_t>(engine::Physics::OverlapSphereNonAlloc(s.origins[k], 5.0f, buffer));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereNonAlloc);

void BM_SphereCast(benchmark::State& state) {
    Scenario& s = Get();
    engine::RaycastHit hit;
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ & 4095;
        benchmark::DoNotOptimize(engine::Physics::SphereCast(s.origins[k], 0.15f, s.directions[k], hit, 50.0f));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SphereCast);

}  // namespace
