#pragma once
// SlideWaterMover: the older slide's flowing water: every frame the main texture offset of its material moves by
// -`rotationSpeed` x frame time in y. The material is the one named, or else this object's renderer's own copy of
// its first material.

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

class SlideWaterMover final : public engine::Component {
    SOAK_COMPONENT(SlideWaterMover)
public:
    engine::AssetRef<engine::Material> materialToRotate;
    /// Texture units per second.
    float rotationSpeed = 2.0f;

protected:
    void OnUpdate() override;
};

}  // namespace game
