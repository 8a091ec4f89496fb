/*
 * Static queries passed on to the meshes the current navigation system lists, in its order. Path,
 * edge and ray queries stop at the first mesh that can answer for the source point, while sampling
 * compares them all. The list is fetched anew for each call and is empty without a system, so the
 * loops then fall through to the closing answer.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

namespace {

std::vector<const NavMeshData*> MeshesToAsk() {
    NavigationSystem* system = NavigationSystem::Current();
    return system ? system->QueryMeshes() : std::vector<const NavMeshData*>{};
}

}  // namespace

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    for (const NavMeshData* mesh : MeshesToAsk()) {
        Vec3 start;
        const uint32_t ref = mesh->FindNearest(source, mesh->EndpointExtents(), math::Infinity, areaMask, start);
        // The first mesh near the source decides: if PathFrom fails on it, later meshes are not
        // tried.
        if (ref != 0) return mesh->PathFrom(ref, start, target, areaMask, path);
    }
    return false;
}

bool NavMesh::SamplePosition(Vec3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    for (const NavMeshData* mesh : MeshesToAsk()) {
        NavMeshHit candidate;
        // Strictly less, so the earlier mesh wins a tie; 0.8 m on the first and 0.3 m on the
        // second picks the second.
        if (mesh->SamplePosition(sourcePosition, candidate, maxDistance, areaMask) && candidate.distance < hit.distance)
            hit = candidate;
    }
    return hit.hit;
}

bool NavMesh::FindClosestEdge(Vec3 sourcePosition, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    for (const NavMeshData* mesh : MeshesToAsk())
        if (mesh->FindClosestEdge(sourcePosition, hit, areaMask)) return true;
    return false;
}

bool NavMesh::Raycast(Vec3 source, Vec3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    const std::vector<const NavMeshData*> meshes = MeshesToAsk();
    for (const NavMeshData* mesh : meshes) {
        Vec3 start;
        if (mesh->FindNearest(source, mesh->EndpointExtents(), math::Infinity, areaMask, start) != 0)
            return mesh->Raycast(source, target, hit, areaMask);
    }
    // With no mesh near the source, the walk counts as blocked at once.
    hit.position = source;
    hit.distance = 0.0f;
    return true;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return 0;
    if (name == "Not Walkable") return 1;
    if (name == "Jump") return 2;
    return -1;
}

float NavMesh::AvoidancePredictionTime() {
    NavigationSystem* system = NavigationSystem::Current();
    return system ? system->AvoidancePredictionTime() : 2.0f;
}

// Without a system the value is dropped, and the getter keeps answering 2.
void NavMesh::SetAvoidancePredictionTime(float seconds) {
    if (NavigationSystem* system = NavigationSystem::Current()) system->SetAvoidancePredictionTime(seconds);
}

}  // namespace engine
