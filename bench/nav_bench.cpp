// Navigation costs on a 100 x 100 m floor with 80 box obstacles: baking it, path queries per second, position samples,
// and one engine frame with walking agents (the crowd's steering and avoidance, plus new destinations for the agents
// that arrived in that frame). Run from a release build.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using engine::Vec3;

constexpr float kHalf = 50.0f;
constexpr int kObstacles = 80;

struct Box {
    Vec3 center, size;
};

/// The same obstacle layout every run.
std::vector<Box> Obstacles() {
    std::mt19937 rng(7);
    // Centres stay 5 m inside the floor's edge and a box reaches at most 2 m from its centre, so 3
    // m of floor remain around the outside.
    std::uniform_real_distribution<float> place(-kHalf + 5.0f, kHalf - 5.0f), extent(1.0f, 4.0f);
    std::vector<Box> boxes;
    for (int i = 0; i < kObstacles; ++i) {
        // Size and place share one generator, drawn in the order width, depth, x, z. Reordering or
        // adding a draw changes every later box, and results no longer compare with earlier runs.
        const Vec3 size{extent(rng), 2.0f, extent(rng)};
        boxes.push_back({{place(rng), 1.0f, place(rng)}, size});
    }
    return boxes;
}

// The slab is 1 m thick and centred at -0.5, so its top lies at y = 0, where the obstacles'
// undersides also rest (centre 1, height 2). BM_AgentsFrame builds the same shapes out of scene
// components; keep the two in step.
engine::NavMeshGeometry Field() {
    engine::NavMeshGeometry g;
    g.AddBox(engine::Mat4(1.0f), {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}, engine::NavMeshArea::Walkable);
    for (const Box& b : Obstacles()) g.AddBox(engine::Mat4(1.0f), b.center, b.size, engine::NavMeshArea::NotWalkable);
    return g;
}

/// Points on the mesh, drawn with a fixed seed.
std::vector<Vec3> PointsOn(const engine::NavMeshData& mesh, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> place(-kHalf + 1.0f, kHalf - 1.0f);
    std::vector<Vec3> points;
    while (static_cast<int>(points.size()) < count) {
        engine::NavMeshHit hit;
        // A draw with no mesh within 2 m is thrown away and drawn again, so the loop ends only
        // after count hits and needs a mesh with ground in reach. The snapped position is kept,
        // not the draw.
        if (mesh.SamplePosition({place(rng), 0, place(rng)}, hit, 2.0f, -1)) points.push_back(hit.position);
    }
    return points;
}

void BM_BakeField(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Built outside the loop, so gathering the boxes is not part of the bake time.
    const engine::NavMeshGeometry geometry = Field();
    int polys = 0;
    for (auto _ : state) {
        auto mesh = engine::NavMeshData::Bake(geometry, {}, "field");
        polys = mesh->PolygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_BakeField)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto mesh = engine::NavMeshData::Bake(Field(), {}, "field");
    // Different seeds keep each start apart from its target; equal seeds would pair every point
    // with itself.
    const std::vector<Vec3> from = PointsOn(*mesh, 1024, 1), to = PointsOn(*mesh, 1024, 2);
    engine::NavMeshPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        mesh->CalculatePath(from[i & 1023], to[i & 1023], -1, path);
        corners += path.Corners().size();
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // Here i equals the number of queries: 3000 corners over 1000 queries report 3.
    state.counters["corners_per_path"] = static_cast<double>(corners) / static_cast<double>(i);
}
BENCHMARK(BM_PathQuery);

void BM_SamplePosition(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto mesh = engine::NavMeshData::Bake(Field(), {}, "field");
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(-kHalf, kHalf);
    std::vector<Vec3> points;
    // Unlike PointsOn, these are raw draws at 0.5 m height, over obstacles too, so the timing
    // covers more than points already on the mesh.
    for (int i = 0; i < 1024; ++i) points.push_back({place(rng), 0.5f, place(rng)});
    engine::NavMeshHit hit;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(mesh->SamplePosition(points[i++ & 1023], hit, 2.0f, -1));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SamplePosition);

void BM_AgentsFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e({.inMemoryStore = true});
    engine::SceneObject& ground = e.CreateObject("Ground");
    ground.AddComponent<engine::NavMeshSurface>();
    engine::SceneObject& floor = e.CreateObject("Floor", &ground);
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::NavMeshBox>()->size = {2 * kHalf, 1, 2 * kHalf};
    for (const Box& b : Obstacles()) {
        engine::SceneObject& o = e.CreateObject("Obstacle");
        o.GetTransform().SetPosition(b.center);
        auto* box = o.AddComponent<engine::NavMeshBox>();
        box->size = b.size;
        box->area = engine::NavMeshArea::NotWalkable;
    }
    e.Step(1.0 / 60);  // the surface's scene bakes before the first frame's use

    // A second bake of the same layout, used only to choose starts and targets that fit the
    // scene's ground.
    const auto mesh = engine::NavMeshData::Bake(Field(), {}, "targets");
    const int count = static_cast<int>(state.range(0));
    const std::vector<Vec3> starts = PointsOn(*mesh, count, 4), targets = PointsOn(*mesh, 4096, 5);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = e.CreateObject("Agent");
        o.GetTransform().SetPosition(starts[static_cast<size_t>(i)]);
        agents.push_back(o.AddComponent<engine::NavMeshAgent>());
        agents.back()->SetDestination(targets[static_cast<size_t>(i)]);
    }
    // The first count targets are already handed out. With 100 agents the next is targets[100],
    // and after 4095 the mask wraps to 0.
    size_t next = static_cast<size_t>(count);
    int64_t repaths = 0;
    for (auto _ : state) {
        e.Step(1.0 / 60);
        // This scan and the new destinations are inside the timed loop, so they count towards the
        // frame.
        for (engine::NavMeshAgent* a : agents)
            if (a->RemainingDistance() <= 0.1f) {
                a->SetDestination(targets[next++ & 4095]);
                ++repaths;
            }
    }
    state.counters["agents"] = count;
    // The lower bound of 1 avoids dividing by zero; 250 new destinations in 1000 frames give 0.25.
    state.counters["new_paths_per_frame"] =
        static_cast<double>(repaths) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_AgentsFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
