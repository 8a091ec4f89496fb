/*
 * Switches off the mesh of each marker in OnStart through one shared helper, leaving the free or
 * filled state to the inline methods of the header.
 */
#include "game/waves/WavesSpots.h"

#include "engine/content/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// A marker without a MeshRenderer is left as it is.
void HideMesh(const engine::Component& marker) {
    if (auto* mesh = marker.GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

}  // namespace

void DestinationPoint::OnStart() {
    HideMesh(*this);
}

void BossDestinationPoint::OnStart() {
    HideMesh(*this);
}

void SpawnPoint::OnStart() {
    HideMesh(*this);
}

REFLECT_COMPONENT(DestinationPoint, OPERATIONS(FillPoint, EmptyPoint));
REFLECT_COMPONENT(BossDestinationPoint, OPERATIONS(FillPoint, EmptyPoint));
REFLECT_COMPONENT(SpawnPoint);

}  // namespace game
