#pragma once
// NavMeshData: one baked navigation mesh (Recast bake, Detour queries) and the queries on it. NavigationSystem bakes
// one per scene; the NavMesh facade and the agents use it. Main thread only.
//
// Conventions of every query here:
// - Heights: the surface lies at the height of the baked ground, or up to one cell height below it (never above),
//   so "the sample is not above my feet" holds for an object standing on the ground.
// - A query point is mapped to the mesh within a search box; the mapped point must also lie within the query's
//   distance, so a point far from the mesh never snaps to an unrelated polygon.
// - Area masks: bit `1 << area` (NavMeshArea.h); -1 is every area.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshGeometry;

class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Bakes `geometry`. Null, with a warning naming `label`, when nothing walkable is left or Recast fails.
    /// Settings outside their limits are clamped (warned). The process keeps the last few baked tiles by their whole
    /// input (geometry and clamped settings): baking an input again (a scene loaded again) loads a copy of its tile
    /// instead of running Recast; the mesh is a new one all the same (its own Serial).
    static std::unique_ptr<NavMeshData> Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                             std::string_view label);
    /// Bakes served from the cache so far; emptying it; switching it off (on by default) for measurements.
    static uint64_t BakeCacheHits();
    static void ClearBakeCache();
    static void SetBakeCacheEnabled(bool enabled);

    const NavMeshBuildSettings& Settings() const { return settings_; }
    /// Unique per bake in the process: paths remember which bake their corridor belongs to.
    uint64_t Serial() const { return serial_; }
    int PolygonCount() const;
    Vec3 BoundsMin() const { return boundsMin_; }
    Vec3 BoundsMax() const { return boundsMax_; }

    /// Path from `from` to `to`. Both ends are mapped onto the mesh within EndpointExtents(); when either is not
    /// near it the path is Invalid (no corners) and the result false. A target on another island, or off the mesh
    /// (farther than kTargetTolerance across from where it maps), gives a Partial path ending as near as it gets.
    bool CalculatePath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path) const;
    /// The nearest mesh point within `maxDistance` (metres, a sphere) of `position`. [maxDistance > 0]
    bool SamplePosition(Vec3 position, NavMeshHit& hit, float maxDistance, int areaMask) const;
    /// The nearest border of the mesh (wall, obstacle, drop) from `position`, which must lie near the mesh. The hit's
    /// normal is horizontal and points from the edge into the mesh; its distance is from the mapped point.
    bool FindClosestEdge(Vec3 position, NavMeshHit& hit, int areaMask) const;
    /// Walks a straight line over the mesh from `source` towards `target`. True when a border stops it (the hit is
    /// there, with the border's normal); false when it reaches the target (the hit is the target's point). A source
    /// off the mesh gives true with the hit at the source and hit.hit false.
    bool Raycast(Vec3 source, Vec3 target, NavMeshHit& hit, int areaMask) const;

    // --- For the agents and the crowd of this module ---
    dtNavMesh* Detour() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    /// Half extents of the box endpoints are looked for in: (max(1, 2 r), agent height, max(1, 2 r)).
    Vec3 EndpointExtents() const;
    /// The polygon (0: none) and point nearest `position` within `halfExtents`, and within `maxDistance` of it.
    uint32_t FindNearest(Vec3 position, Vec3 halfExtents, float maxDistance, int areaMask, Vec3& nearest) const;
    /// Path from a known start polygon (an agent's) to `to`; see CalculatePath.
    bool PathFrom(uint32_t startRef, Vec3 start, Vec3 to, int areaMask, NavMeshPath& path) const;
    /// The area bit of a polygon (0 for an invalid one).
    int AreaMaskOf(uint32_t polyRef) const;
    static void SetFilter(dtQueryFilter& filter, int areaMask);

    /// Metres across within which the end of a path counts as reaching its target.
    static constexpr float kTargetTolerance = 0.1f;

private:
    NavMeshData() = default;
    /// A mesh on the Detour tile `data` (dtAlloc'd; the mesh takes it, also on failure).
    static std::unique_ptr<NavMeshData> FromTile(unsigned char* data, int dataSize, const NavMeshBuildSettings& s,
                                                 Vec3 boundsMin, Vec3 boundsMax, std::string_view label);
    bool MapEndpoint(Vec3 position, int areaMask, uint32_t& ref, Vec3& point) const;
    Vec3 EdgeNormal(uint32_t polyRef, Vec3 edgePoint, const dtQueryFilter& filter) const;

    NavMeshBuildSettings settings_;
    uint64_t serial_ = 0;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    // Scratch space of the queries (main thread only).
    mutable std::vector<uint32_t> polys_;
    mutable std::vector<float> straight_;
};

}  // namespace engine
