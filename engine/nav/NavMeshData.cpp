/*
 * Bakes box geometry into a one-tile Detour nav mesh and answers path, sample, edge and ray
 * queries on it. Bake clamps the settings and looks for a finished tile in a cache shared by all
 * meshes; on a miss it runs the Recast steps. Both routes end in FromTile, which creates the mesh
 * and its query object. Queries map world positions to polygons through FindNearest, then search
 * under a filter built from the area mask. The const query methods share one query object and
 * scratch buffers, so calls on one instance must not overlap in time.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

namespace {

// Also the length of `polys_`. A longer corridor is cut short, so its last polygon is not the
// target's and PathFrom reports Partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;

// Starts at 1, so no mesh built here carries serial 0.
std::atomic<uint64_t> gNextSerial{1};

/// The bake cache: a scene loaded again bakes the same boxes with the same settings, so its Detour tile is kept,
/// keyed by the bake's whole input (compared byte for byte, so two inputs never share a tile), newest first.
struct CachedTile {
    std::string key;
    std::vector<unsigned char> data;
    Vec3 bmin{0.0f};
    Vec3 bmax{0.0f};
};
// Hits move to the front, so a fifth tile pushes out the least recently used one.
constexpr size_t kCachedTiles = 4;
// Guards `gCache` alone; the hit counter and the enabled switch are atomics and are read without
// it.
std::mutex gCacheMutex;
std::list<CachedTile> gCache;
std::atomic<uint64_t> gCacheHits{0};
std::atomic<bool> gCacheEnabled{true};

// T must have no padding or pointers, since raw bytes are compared. Values that are equal but
// differ in bits, such as 0.0 and -0.0, only cost a cache miss.
template <class T>
void AppendBytes(std::string& key, const T* values, size_t count) {
    key.append(reinterpret_cast<const char*>(values), count * sizeof(T));
}

/// Everything the bake reads: the geometry and the (clamped) settings.
std::string BakeKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    std::string key;
    // A new setting that affects the bake must be added here too, or a change to it would return
    // the old tile.
    const float settings[] = {s.agentRadius,   s.agentHeight,   s.agentClimb,
                              s.agentSlope,    s.cellSize,      s.cellHeight,
                              s.minRegionArea, s.maxEdgeLength, s.maxSimplificationError};
    AppendBytes(key, settings, std::size(settings));
    const Vec3 bounds[] = {geometry.Min(), geometry.Max()};
    AppendBytes(key, bounds, 2);
    // The lengths go in ahead of the arrays, so the end of one array can't be read as the start of
    // the next and make two different inputs look alike.
    const size_t counts[] = {geometry.Vertices().size(), geometry.Triangles().size(), geometry.Areas().size(),
                             geometry.Carves().size()};
    AppendBytes(key, counts, std::size(counts));
    AppendBytes(key, geometry.Vertices().data(), geometry.Vertices().size());
    AppendBytes(key, geometry.Triangles().data(), geometry.Triangles().size());
    AppendBytes(key, geometry.Areas().data(), geometry.Areas().size());
    for (const NavMeshGeometry::CarveVolume& carve : geometry.Carves()) {
        const size_t points = carve.outline.size();
        AppendBytes(key, &points, 1);
        AppendBytes(key, carve.outline.data(), points);
        const float heights[] = {carve.minY, carve.maxY};
        AppendBytes(key, heights, 2);
    }
    return key;
}

/// A copy of the cached tile for `key` (owned by Detour's allocator), or null.
unsigned char* CachedCopy(const std::string& key, int& size, Vec3& bmin, Vec3& bmax) {
    std::lock_guard lock(gCacheMutex);
    for (auto it = gCache.begin(); it != gCache.end(); ++it) {
        if (it->key != key) continue;
        // Splicing relinks the node without copying it, so `it` stays valid for the reads below.
        gCache.splice(gCache.begin(), gCache, it);
        size = static_cast<int>(it->data.size());
        // Each mesh needs its own buffer because Detour frees the tile with the mesh. If the
        // allocation fails, the caller sees a miss and bakes afresh.
        auto* copy = static_cast<unsigned char*>(dtAlloc(it->data.size(), DT_ALLOC_PERM));
        if (!copy) return nullptr;
        std::memcpy(copy, it->data.data(), it->data.size());
        bmin = it->bmin;
        bmax = it->bmax;
        ++gCacheHits;
        return copy;
    }
    return nullptr;
}

// Stores a copy; `data` stays with the caller, who still has to hand it to a mesh.
void Remember(std::string key, const unsigned char* data, int size, Vec3 bmin, Vec3 bmax) {
    std::lock_guard lock(gCacheMutex);
    gCache.push_front(CachedTile{std::move(key), std::vector<unsigned char>(data, data + size), bmin, bmax});
    if (gCache.size() > kCachedTiles) gCache.pop_back();
}

/// Recast's messages go to the one log.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    // Passes on errors and warnings and drops progress messages. The text is cut by `len`, not by
    // a terminator.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        const std::string_view text(msg, static_cast<size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error("Recast: {}", text);
        else if (category == RC_LOG_WARNING)
            Log::Warning("Recast: {}", text);
    }
};

// Owns the intermediate Recast objects, so every early return in Bake releases whatever was
// allocated so far. Recast's free functions accept null, which covers steps not reached.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// NaN and infinity become `lo`, not the nearer limit: an infinite maxEdgeLength turns into 0,
// which means no limit. NaN compares unequal to everything, so it is warned about as well.
float ClampSetting(std::string_view label, const char* name, float value, float lo, float hi) {
    const float clamped = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    if (clamped != value)
        Log::Warning("Nav mesh \"{}\": {} {} is outside [{}, {}]; using {}", label, name, value, lo, hi, clamped);
    return clamped;
}

NavMeshBuildSettings Clamped(NavMeshBuildSettings s, std::string_view label) {
    s.cellSize = ClampSetting(label, "cellSize", s.cellSize, 0.02f, 2.0f);
    s.cellHeight = ClampSetting(label, "cellHeight", s.cellHeight, 0.02f, 2.0f);
    s.agentRadius = ClampSetting(label, "agentRadius", s.agentRadius, 0.0f, 50.0f);
    s.agentHeight = ClampSetting(label, "agentHeight", s.agentHeight, 3.0f * s.cellHeight, 100.0f);
    s.agentClimb = ClampSetting(label, "agentClimb", s.agentClimb, 0.0f, s.agentHeight * 0.99f);
    s.agentSlope = ClampSetting(label, "agentSlope", s.agentSlope, 0.0f, 89.0f);
    s.minRegionArea = ClampSetting(label, "minRegionArea", s.minRegionArea, 0.0f, 1e6f);
    s.maxEdgeLength = ClampSetting(label, "maxEdgeLength", s.maxEdgeLength, 0.0f, 1e4f);
    s.maxSimplificationError = ClampSetting(label, "maxSimplificationError", s.maxSimplificationError, 0.1f, 3.0f);
    return s;
}

float HorizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

Vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// The query goes first because it points into the mesh. Either may be null when FromTile gave up
// halfway.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Returns null, after logging why, when there is nothing to bake or a step fails. `label` only
// names the mesh in the log.
std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& requested,
                                               std::string_view label) {
    if (geometry.Empty()) {
        Log::Warning("Nav mesh \"{}\": nothing to bake (no walkable boxes)", label);
        return nullptr;
    }
    const NavMeshBuildSettings s = Clamped(requested, label);
    // The key uses the clamped settings, so two requests that clamp to the same values share a
    // tile.
    std::string key = gCacheEnabled ? BakeKey(geometry, s) : std::string();
    if (gCacheEnabled) {
        int size = 0;
        Vec3 cachedMin{0.0f};
        Vec3 cachedMax{0.0f};
        if (unsigned char* data = CachedCopy(key, size, cachedMin, cachedMax))
            return FromTile(data, size, s, cachedMin, cachedMax, label);
    }
    RecastLog ctx;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent each time: height and radius up, climb down. The defaults
    // give 10 cells of height, 2 of climb and 3 of radius, so 0.5 m of radius becomes 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Square metres become a cell count, rounded down: 0.5 / (0.2 * 0.2) is 12.5, so 12 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    // Counted in cells and not scaled by the cell size: it covers 16 square metres at a cellSize
    // of 0.2 but 4 at 0.1.
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // The grid starts a little below the lowest ground so that a ground height lands just inside a cell rather than
    // on a cell boundary, where float rounding would lift the surface by a whole cell at random. Across, it starts
    // half a cell off so that faces on whole coordinates cut cells in half: a box then fills half a cell more on
    // every side alike, instead of a whole cell on its far sides only.
    const float guard = 0.05f * cfg.ch;
    // With 0.2 cells and a face at x = 0, the grid starts at -0.3 and has cell borders at -0.1 and
    // 0.1, so the face falls in the middle of a cell. The other whole cell is margin.
    const Vec3 lo = geometry.Min() - Vec3(1.5f * cfg.cs, guard, 1.5f * cfg.cs);
    const Vec3 hi = geometry.Max() + Vec3(cfg.cs, cfg.ch, cfg.cs);
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastParts parts;
    parts.solid = rcAllocHeightfield();
    if (!parts.solid ||
        !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("Nav mesh \"{}\": out of memory for a {} x {} grid", label, cfg.width, cfg.height);
        return nullptr;
    }

    // Triangle areas: Recast's 0 is "not walkable", so our area k is k + 1 here.
    const std::vector<float>& verts = geometry.Vertices();
    const std::vector<int>& tris = geometry.Triangles();
    const int triCount = geometry.TriangleCount();
    // Triangles left at the null area are still rasterised below: they take up space as solid
    // matter but give no ground.
    std::vector<unsigned char> triAreas(static_cast<size_t>(triCount), RC_NULL_AREA);
    // A slope limit becomes a least upward part of the unit normal: 45 degrees gives about 0.707.
    // Faces that point down have a negative y and fail the test, so vertex winding matters.
    const float walkableY = std::cos(cfg.walkableSlopeAngle * math::Deg2Rad);
    for (int i = 0; i < triCount; ++i) {
        const NavMeshArea area = geometry.Areas()[static_cast<size_t>(i)];
        if (area == NavMeshArea::NotWalkable) continue;
        const Vec3 a = ToVec(&verts[static_cast<size_t>(tris[i * 3]) * 3]);
        const Vec3 b = ToVec(&verts[static_cast<size_t>(tris[i * 3 + 1]) * 3]);
        const Vec3 c = ToVec(&verts[static_cast<size_t>(tris[i * 3 + 2]) * 3]);
        const Vec3 n = math::Normalized(math::Cross(b - a, c - a));
        if (n.y > walkableY) triAreas[static_cast<size_t>(i)] = static_cast<unsigned char>(static_cast<int>(area) + 1);
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), triAreas.data(),
                              triCount, *parts.solid, cfg.walkableClimb)) {
        Log::Error("Nav mesh \"{}\": rasterising failed", label);
        return nullptr;
    }
    // This pass can make low steps walkable again, so it must run before the ledge filter, whose
    // removals it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

    parts.compact = rcAllocCompactHeightfield();
    if (!parts.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact)) {
        Log::Error("Nav mesh \"{}\": building the compact heightfield failed", label);
        return nullptr;
    }
    // Carve the NotWalkable volumes before eroding, so agents keep their radius from them too. (Rasterising alone
    // would let a low obstacle merge with the ground under it and stay walkable.)
    for (const NavMeshGeometry::CarveVolume& carve : geometry.Carves()) {
        std::vector<float> outline;
        // The outline is flat: its second coordinate is world z. The zero height is unused, since
        // the vertical range is passed separately.
        for (const Vec2& p : carve.outline) outline.insert(outline.end(), {p.x, 0.0f, p.y});
        // The range is widened by a cell both ways because span floors sit on cell boundaries, not
        // at the exact ground height; a thin volume could otherwise miss the ground it rests on.
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(carve.outline.size()), carve.minY - cfg.ch,
                             carve.maxY + cfg.ch, RC_NULL_AREA, *parts.compact);
    }
    // Regions are grown from the distance field, which must be measured after erosion. The border
    // size is 0 because a single tile has no neighbours to join.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) || !rcBuildDistanceField(&ctx, *parts.compact) ||
        !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::Error("Nav mesh \"{}\": building regions failed", label);
        return nullptr;
    }
    parts.contours = rcAllocContourSet();
    parts.polys = rcAllocPolyMesh();
    parts.detail = rcAllocPolyMeshDetail();
    // Each build reads the result of the one before it, and the short-circuit stops the chain at
    // the first failure.
    if (!parts.contours || !parts.polys || !parts.detail ||
        !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours) ||
        !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *parts.detail)) {
        Log::Error("Nav mesh \"{}\": building polygons failed", label);
        return nullptr;
    }
    rcPolyMesh& pm = *parts.polys;
    // Detour would refuse an empty mesh, or one with too many vertices, anyway; testing here lets
    // the log give the reason.
    if (pm.npolys == 0) {
        Log::Warning("Nav mesh \"{}\": nothing walkable is left (ground too small, steep or covered)", label);
        return nullptr;
    }
    // Vertex indices are 16 bits wide and 0xffff marks an unused slot.
    if (pm.nverts >= 0xffff) {
        Log::Error("Nav mesh \"{}\": {} vertices is more than one mesh holds; use a larger cellSize", label, pm.nverts);
        return nullptr;
    }
    std::vector<unsigned short> flags(static_cast<size_t>(pm.npolys));
    // Undoes the shift by one and gives each polygon the flag that query masks test: Jump was
    // stored as 3, becomes area 2 again and gets flag 4.
    for (int i = 0; i < pm.npolys; ++i) {
        const int area = std::clamp(static_cast<int>(pm.areas[i]) - 1, 0, nav::kMaxAreas - 1);
        pm.areas[i] = static_cast<unsigned char>(area);
        flags[static_cast<size_t>(i)] = static_cast<unsigned short>(1u << area);
    }

    // The voxel surface lies on top of the cell holding the ground: one cell height above it. Lower the polygons
    // and the detail mesh by that cell so that the surface is at the ground or just below it.
    rcPolyMeshDetail& dm = *parts.detail;
    float polyBmin[3], polyBmax[3];
    rcVcopy(polyBmin, pm.bmin);
    rcVcopy(polyBmax, pm.bmax);
    // Polygon vertices are cell counts from the bounds' corner, so moving the corner moves them
    // all. Detail vertices are world positions and have to be lowered one by one.
    polyBmin[1] -= cfg.ch;
    polyBmax[1] -= cfg.ch;
    for (int i = 0; i < dm.nverts; ++i) dm.verts[i * 3 + 1] -= cfg.ch;

    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = flags.data();
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    // These three are in metres, unlike the cell counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, polyBmin);
    rcVcopy(params.bmax, polyBmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The BV tree of this Detour build counts twice the polygons as nodes and walks zeroed ones, which finds
    // polygon 0 near the mesh's minimum corner where there is none. One tile scanned linearly is fast enough.
    params.buildBvTree = false;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Nav mesh \"{}\": Detour refused the polygon mesh", label);
        return nullptr;
    }
    // The copy must be taken first: FromTile gives the buffer to Detour, which writes links into
    // it and frees it with the mesh.
    if (gCacheEnabled) Remember(std::move(key), data, dataSize, ToVec(polyBmin), ToVec(polyBmax));
    return FromTile(data, dataSize, s, ToVec(polyBmin), ToVec(polyBmax), label);
}

uint64_t NavMeshData::BakeCacheHits() {
    return gCacheHits.load();
}

// Switching off keeps the stored tiles; they can be hit again once it is switched on.
void NavMeshData::SetBakeCacheEnabled(bool enabled) {
    gCacheEnabled = enabled;
}

// Meshes already built are unaffected, as each has its own copy of the tile. The hit count is
// kept.
void NavMeshData::ClearBakeCache() {
    std::lock_guard lock(gCacheMutex);
    gCache.clear();
}

// Takes over `data`, which must come from Detour's allocator because the mesh frees it along with
// the tile.
std::unique_ptr<NavMeshData> NavMeshData::FromTile(unsigned char* data, int dataSize, const NavMeshBuildSettings& s,
                                                   Vec3 boundsMin, Vec3 boundsMax, std::string_view label) {
    auto result = std::unique_ptr<NavMeshData>(new NavMeshData());
    result->settings_ = s;
    // A tile from the cache gets a new serial too, so two meshes with identical content still
    // count as different.
    result->serial_ = gNextSerial++;
    result->mesh_ = dtAllocNavMesh();
    if (!result->mesh_ || dtStatusFailed(result->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (!result->mesh_) dtFree(data);
        Log::Error("Nav mesh \"{}\": Detour could not load the baked tile", label);
        return nullptr;
    }
    result->query_ = dtAllocNavMeshQuery();
    if (!result->query_ || dtStatusFailed(result->query_->init(result->mesh_, kQueryNodes))) {
        Log::Error("Nav mesh \"{}\": out of memory for queries", label);
        return nullptr;
    }
    result->boundsMin_ = boundsMin;
    result->boundsMax_ = boundsMax;
    // Sized once here; PathFrom and Raycast pass these same lengths to Detour as limits.
    result->polys_.resize(kMaxPathPolys);
    result->straight_.resize(kMaxCorners * 3);
    return result;
}

int NavMeshData::PolygonCount() const {
    // The const reference is needed: Detour's non-const getTile overload is private. Tile 0 is the
    // only one, as the mesh is set up from a single tile.
    const dtNavMesh& nav = *mesh_;
    const dtMeshTile* tile = nav.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// Keeps the low 16 bits: -1 becomes 0xffff and lets every area through, 4 lets only Jump through,
// and 0 matches nothing.
void NavMeshData::SetFilter(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
}

// Half sizes of the search box. The defaults give 1 m sideways and 2 m up and down; a radius of
// 0.8 widens the sides to 1.6 m.
Vec3 NavMeshData::EndpointExtents() const {
    const float across = std::max(1.0f, 2.0f * settings_.agentRadius);
    return {across, settings_.agentHeight, across};
}

// Returns 0 and leaves `nearest` untouched when no allowed polygon is in reach.
uint32_t NavMeshData::FindNearest(Vec3 position, Vec3 halfExtents, float maxDistance, int areaMask,
                                  Vec3& nearest) const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return 0;
    dtQueryFilter filter;
    SetFilter(filter, areaMask);
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, point)) || ref == 0)
        return 0;  // `point` is not written when nothing is found
    const Vec3 p = ToVec(point);
    const Vec3 d = glm::abs(p - position);
    // Detour only knows the polygon's bounds overlap the box: keep what really lies within the search distance.
    if (d.x > halfExtents.x || d.y > halfExtents.y || d.z > halfExtents.z) return 0;
    // The corners of a cubic box lie about 1.73 times its half size away, so the box test alone
    // would let points beyond `maxDistance` through.
    if (math::Distance(p, position) > maxDistance) return 0;
    nearest = p;
    return ref;
}

// Gives one bit, such as 4 for area 2, or 0 for a reference this mesh doesn't know.
int NavMeshData::AreaMaskOf(uint32_t polyRef) const {
    unsigned char area = 0;
    if (dtStatusFailed(mesh_->getPolyArea(polyRef, &area))) return 0;
    return 1 << area;
}

// Infinity turns off the distance test in FindNearest, so only the box limits the search.
bool NavMeshData::MapEndpoint(Vec3 position, int areaMask, uint32_t& ref, Vec3& point) const {
    ref = FindNearest(position, EndpointExtents(), math::Infinity, areaMask, point);
    return ref != 0;
}

bool NavMeshData::CalculatePath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    uint32_t startRef = 0;
    Vec3 start;
    if (!MapEndpoint(from, areaMask, startRef, start)) return false;
    return PathFrom(startRef, start, to, areaMask, path);
}

// For callers that already know the start polygon; `start` should lie on `startRef`. On false the
// path has no corners, on true it has at least one.
bool NavMeshData::PathFrom(uint32_t startRef, Vec3 start, Vec3 to, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    uint32_t endRef = 0;
    Vec3 end;
    if (startRef == 0 || !MapEndpoint(to, areaMask, endRef, end)) return false;
    dtQueryFilter filter;
    SetFilter(filter, areaMask);
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys_[static_cast<size_t>(count - 1)] != endRef;
    // The search stopped short of the target's polygon, so the end moves to the point of the last
    // reached polygon nearest to it.
    if (polys_[static_cast<size_t>(count - 1)] != endRef) {
        float closest[3];
        if (dtStatusSucceed(
                query_->closestPointOnPoly(polys_[static_cast<size_t>(count - 1)], &end.x, closest, nullptr)))
            end = ToVec(closest);
    }
    int corners = 0;
    query_->findStraightPath(&start.x, &end.x, polys_.data(), count, straight_.data(), nullptr, nullptr, &corners,
                             kMaxCorners);
    path.corners_.reserve(static_cast<size_t>(corners));
    for (int i = 0; i < corners; ++i) path.corners_.push_back(ToVec(&straight_[static_cast<size_t>(i) * 3]));
    if (path.corners_.empty()) path.corners_.push_back(start);
    // Reaching the end polygon is not enough: a target beside the mesh was mapped to its edge,
    // perhaps a metre away. Height is ignored, as the surface only approximates the ground.
    if (!partial && HorizontalDistance(end, to) > kTargetTolerance) partial = true;
    path.status_ = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    // Polygon references mean something only in the mesh that made them, so its serial is stored
    // with them.
    path.polys_.assign(polys_.begin(), polys_.begin() + count);
    path.meshSerial_ = serial_;
    return true;
}

bool NavMeshData::SamplePosition(Vec3 position, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is rejected along with zero and negative distances.
    if (!(maxDistance > 0.0f)) return false;
    Vec3 nearest;
    // Caps the box so that an infinite distance still gives finite bounds; the distance test keeps
    // the caller's value.
    const float reach = std::min(maxDistance, 1e6f);
    const uint32_t ref = FindNearest(position, Vec3(reach), maxDistance, areaMask, nearest);
    if (ref == 0) return false;
    hit.position = nearest;
    hit.distance = math::Distance(nearest, position);
    hit.mask = AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

Vec3 NavMeshData::EdgeNormal(uint32_t polyRef, Vec3 edgePoint, const dtQueryFilter& filter) const {
    // The wall segment through the edge point, among the polygons around it; its normal points into its polygon.
    constexpr int kMaxAround = 32;
    constexpr int kMaxSegments = 32;
    dtPolyRef around[kMaxAround];
    int aroundCount = 0;
    // An edge point may lie on a corner shared by several polygons, so the walls of all those
    // touching a 5 cm circle are compared.
    query_->findPolysAroundCircle(polyRef, &edgePoint.x, 0.05f, &filter, around, nullptr, nullptr, &aroundCount,
                                  kMaxAround);
    if (aroundCount == 0) {
        around[0] = polyRef;
        aroundCount = 1;
    }
    float best = FLT_MAX;
    Vec3 normal{0.0f};
    for (int i = 0; i < aroundCount; ++i) {
        float segments[kMaxSegments * 6];
        int segmentCount = 0;
        // With no array for neighbour references, Detour returns only walls; a neighbour the
        // filter shuts out counts as one.
        query_->getPolyWallSegments(around[i], &filter, segments, nullptr, &segmentCount, kMaxSegments);
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh_->getTileAndPolyByRef(around[i], &tile, &poly))) continue;
        Vec3 centre{0.0f};
        for (int v = 0; v < poly->vertCount; ++v) centre += ToVec(&tile->verts[poly->verts[v] * 3]);
        centre /= static_cast<float>(std::max<int>(poly->vertCount, 1));
        for (int k = 0; k < segmentCount; ++k) {
            const float* a = &segments[k * 6];
            const float* b = &segments[k * 6 + 3];
            float t = 0.0f;
            const float d = dtDistancePtSegSqr2D(&edgePoint.x, a, b, t);
            if (d >= best) continue;
            // Turns the edge a quarter turn, then flips it if it points away from the polygon's
            // centre. An edge from (0, 0) to (2, 0) in x and z gives (0, 0, 1); with the centre at
            // z = -1 it becomes (0, 0, -1).
            Vec3 n = math::Normalized(Vec3(-(b[2] - a[2]), 0.0f, b[0] - a[0]));
            if (math::Dot(n, centre - ToVec(a)) < 0.0f) n = -n;
            best = d;
            normal = n;
        }
    }
    return normal;
}

// The distance runs from the position mapped onto the mesh, not from `position` itself, and the
// mask is that of the polygon found there.
bool NavMeshData::FindClosestEdge(Vec3 position, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    uint32_t ref = 0;
    Vec3 start;
    if (!MapEndpoint(position, areaMask, ref, start)) return false;
    dtQueryFilter filter;
    SetFilter(filter, areaMask);
    float distance = 0.0f;
    float point[3];
    float away[3];
    if (dtStatusFailed(query_->findDistanceToWall(ref, &start.x, 1e5f, &filter, &distance, point, away))) return false;
    hit.position = ToVec(point);
    hit.distance = distance;
    hit.normal = EdgeNormal(ref, hit.position, filter);
    // No wall segment gave a direction, so Detour's own is used, flattened to the horizontal.
    if (math::SqrMagnitude(hit.normal) == 0.0f) hit.normal = math::Normalized(Vec3(away[0], 0.0f, away[2]));
    hit.mask = AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

// Returns true when the way is blocked. A source off the mesh also returns true, with zero
// distance and `hit.hit` left at its default.
bool NavMeshData::Raycast(Vec3 source, Vec3 target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    uint32_t ref = 0;
    Vec3 start;
    if (!MapEndpoint(source, areaMask, ref, start)) {
        hit.position = source;
        hit.distance = 0.0f;
        return true;
    }
    dtQueryFilter filter;
    SetFilter(filter, areaMask);
    float t = 0.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    int visited = 0;
    // Detour walks the ray in the horizontal plane, so the target's height plays no part.
    Vec3 end(target.x, start.y, target.z);
    if (dtStatusFailed(
            query_->raycast(ref, &start.x, &end.x, &filter, &t, normal, polys_.data(), &visited, kMaxPathPolys)) ||
        visited == 0) {
        hit.position = start;
        hit.distance = 0.0f;
        return true;
    }
    // Detour sets `t` to a huge value when the ray reaches its end; otherwise it is the fraction
    // covered, so 0.3 of a 10 m ray stops at 3 m.
    const bool blocked = t <= 1.0f;
    Vec3 point = blocked ? start + (end - start) * t : end;
    const dtPolyRef last = polys_[static_cast<size_t>(visited - 1)];
    float h = point.y;
    // The interpolated point is still at the start's height; this puts it on the surface of the
    // last polygon crossed, or leaves it there if the lookup fails.
    if (dtStatusSucceed(query_->getPolyHeight(last, &point.x, &h))) point.y = h;
    hit.position = point;
    hit.distance = math::Distance(start, point);
    hit.mask = AreaMaskOf(last);
    hit.hit = blocked;
    if (blocked) {
        Vec3 n = math::Normalized(Vec3(normal[0], 0.0f, normal[2]));
        // Makes the normal face back towards the start of the ray.
        if (math::Dot(n, start - point) < 0.0f) n = -n;
        hit.normal = n;
    }
    return blocked;
}

}  // namespace engine
