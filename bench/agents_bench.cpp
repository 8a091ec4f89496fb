// The engine's cost per moving object, in a fixed scenario that can be rebuilt on another engine for comparison:
// N wanderers (200 and 1,000) on a plane among 200 static boxes (half extents 0.5, 1, 0.5) placed at random in a
// 100 x 100 m square (fixed seed). Each wanderer is one component that every frame casts a 5 m ray ahead against
// the boxes, steps 3 m/s towards its waypoint (turning 90 degrees when the ray hits) and picks a new random
// waypoint every 0.5 s of game time through a delayed call. Frames are 1/60 s (one physics step each); 600 frames
// are timed after 10 warm-up frames.
//
// BM_Wanderers reports ns_per_update: the whole frame's cost divided by the object updates. BM_BulletRayWalk replays
// the rays the wanderers cast (recorded from the same scenario) straight into a bare Bullet world holding the same
// boxes: with narrow=0 it is the broadphase walk alone, the part of each engine ray query that Bullet does; with
// narrow=1 it is Bullet's own complete ray query, for reference. BM_EngineRayQuery replays them through the engine's
// Physics::Raycast against the boxes alone. Run from a release build:
//   agents_bench --benchmark_min_time=0.5

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vec3;

constexpr int kBoxCount = 200;
constexpr float kHalfSquare = 50.0f;
const Vec3 kBoxHalfExtents{0.5f, 1.0f, 0.5f};
constexpr int kBoxLayer = 8;
constexpr float kRayLength = 5.0f;
constexpr float kRayHeight = 1.0f;  // half way up the boxes
constexpr float kSpeed = 3.0f;
constexpr float kWaypointSeconds = 0.5f;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 600;

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

/// Walks towards a random waypoint, turning a quarter to the right when a box lies within the ray ahead. Declared as
/// game components are (SOAK_COMPONENT), so the frame knows it has an update only.
class Wanderer final : public engine::Component {
    SOAK_COMPONENT(Wanderer)
public:
    std::vector<Ray>* recorder = nullptr;  // when set, every ray cast is appended
    int hits = 0;

protected:
    void OnStart() override { PickWaypoint(); }

    void OnUpdate() override {
        engine::Transform& t = GetTransform();
        const Vec3 position = t.Position();
        Vec3 heading = waypoint_ - position;
        heading.y = 0.0f;
        if (engine::math::SqrMagnitude(heading) < 1e-4f) return;
        heading = engine::math::Normalized(heading);
        const Vec3 origin = position + Vec3(0.0f, kRayHeight, 0.0f);
        if (recorder) recorder->push_back({origin, heading});
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, heading, hit, kRayLength, 1 << kBoxLayer)) {
            heading = Vec3(heading.z, 0.0f, -heading.x);
            ++hits;
        }
        t.SetPosition(position + heading * (kSpeed * engine::Time::DeltaTime()));
    }

    void PickWaypoint() {
        engine::RandomSource& random = GetEngine().Random();
        waypoint_ = {random.Range(-kHalfSquare, kHalfSquare), 0.0f, random.Range(-kHalfSquare, kHalfSquare)};
        Invoke(&Wanderer::PickWaypoint, kWaypointSeconds);
    }

private:
    Vec3 waypoint_{0.0f};
};

}  // namespace

REFLECT_COMPONENT(Wanderer);

namespace {

std::vector<Vec3> BoxCentres() {
    engine::RandomSource random(42);
    std::vector<Vec3> centres;
    for (int i = 0; i < kBoxCount; ++i)
        centres.push_back(
            {random.Range(-kHalfSquare, kHalfSquare), kBoxHalfExtents.y, random.Range(-kHalfSquare, kHalfSquare)});
    return centres;
}

/// The scenario, built and warmed up.
struct Arena {
    std::unique_ptr<engine::Engine> engine;
    std::vector<Wanderer*> wanderers;

    explicit Arena(int count, std::vector<Ray>* recorder = nullptr) {
        engine::Log::SetConsoleEnabled(false);
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = 7, .inMemoryStore = true});
        engine->Scenes().CreateScene("Bench");
        engine::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        for (const Vec3& centre : BoxCentres()) {
            engine::SceneObject& box = engine->CreateObject("Box");
            box.SetLayer(kBoxLayer);
            box.GetTransform().SetPosition(centre);
            box.AddComponent<engine::BoxCollider>()->size = kBoxHalfExtents * 2.0f;
        }
        engine::RandomSource placement(99);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& o = engine->CreateObject("Wanderer");
            o.GetTransform().SetPosition(
                {placement.Range(-kHalfSquare, kHalfSquare), 0.0f, placement.Range(-kHalfSquare, kHalfSquare)});
            Wanderer* w = o.AddComponent<Wanderer>();
            w->recorder = recorder;
            wanderers.push_back(w);
        }
        engine->StepFrames(kWarmUpFrames, kFrame);
        if (recorder) recorder->clear();
    }

    int Hits() const {
        int total = 0;
        for (const Wanderer* w : wanderers) total += w->hits;
        return total;
    }
};

void BM_Wanderers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto arena = std::make_unique<Arena>(count);
        const int hitsBefore = arena->Hits();
        state.ResumeTiming();
        arena->engine->StepFrames(kTimedFrames, kFrame);
        state.PauseTiming();
        hits += arena->Hits() - hitsBefore;
        arena.reset();
        state.ResumeTiming();
    }
    const double updates = static_cast<double>(count) * kTimedFrames * static_cast<double>(state.iterations());
    state.counters["ns_per_update"] =
        benchmark::Counter(updates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ray_hit_rate"] = hits / updates;
}
BENCHMARK(BM_Wanderers)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

/// The same boxes in a bare Bullet collision world with the engine's broadphase kind, stepped a few times so the
/// broadphase settles its static tree as the engine's world does.
struct BulletBoxes {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btBoxShape shape{btVector3(kBoxHalfExtents.x, kBoxHalfExtents.y, kBoxHalfExtents.z)};
    std::vector<std::unique_ptr<btCollisionObject>> boxes;

    BulletBoxes() {
        for (const Vec3& c : BoxCentres()) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            boxes.push_back(std::move(o));
        }
        for (int i = 0; i < kWarmUpFrames; ++i) world.performDiscreteCollisionDetection();
    }
    ~BulletBoxes() {
        for (auto& o : boxes) world.removeCollisionObject(o.get());
    }
};

/// Counts the boxes whose bounds the ray crosses: the broadphase walk with no narrow test.
struct CountingWalk : btBroadphaseRayCallback {
    int visited = 0;
    CountingWalk(const btVector3& from, const btVector3& to) {
        btVector3 dir = to - from;
        m_lambda_max = dir.length();
        dir /= m_lambda_max;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
    }
    bool process(const btBroadphaseProxy*) override {
        ++visited;
        return true;
    }
};

std::vector<Ray> RecordRays(int count) {
    std::vector<Ray> rays;
    Arena arena(count, &rays);
    arena.engine->StepFrames(kTimedFrames, kFrame);
    return rays;
}

/// The same rays through the engine's query (Physics::Raycast) against the boxes alone: the query's own cost,
/// without the frame around it.
void BM_EngineRayQuery(benchmark::State& state) {
    const std::vector<Ray> rays = RecordRays(static_cast<int>(state.range(0)));
    Arena boxes(0);
    size_t hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        for (const Ray& r : rays)
            hits += engine::Physics::Raycast(r.origin, r.direction, hit, kRayLength, 1 << kBoxLayer);
    }
    const double cast = static_cast<double>(rays.size()) * static_cast<double>(state.iterations());
    state.counters["ns_per_ray"] = benchmark::Counter(cast, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ray_hit_rate"] = static_cast<double>(hits) / cast;
}
BENCHMARK(BM_EngineRayQuery)->ArgName("wanderers")->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

/// Arg 0: wanderer count whose rays are replayed. Arg 1: 0 = the broadphase walk alone (what the engine's ray
/// query hands to Bullet), 1 = Bullet's complete closest-hit ray query (walk plus Bullet's own narrow tests).
void BM_BulletRayWalk(benchmark::State& state) {
    const std::vector<Ray> rays = RecordRays(static_cast<int>(state.range(0)));
    const bool full = state.range(1) != 0;
    BulletBoxes bullet;
    size_t found = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            const btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
            if (full) {
                btCollisionWorld::ClosestRayResultCallback result(from, to);
                bullet.world.rayTest(from, to, result);
                found += result.hasHit();
            } else {
                CountingWalk walk(from, to);
                bullet.broadphase.rayTest(from, to, walk);
                found += static_cast<size_t>(walk.visited);
            }
        }
    }
    const double cast = static_cast<double>(rays.size()) * static_cast<double>(state.iterations());
    state.counters["ns_per_ray"] = benchmark::Counter(cast, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters[full ? "ray_hit_rate" : "boxes_per_ray"] = static_cast<double>(found) / cast;
}
BENCHMARK(BM_BulletRayWalk)
    ->ArgNames({"wanderers", "narrow"})
    ->Args({200, 0})
    ->Args({1000, 0})
    ->Args({200, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
