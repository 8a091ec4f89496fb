#pragma once
// SkinnedMeshRenderer: draws a mesh deformed by bones (see Renderer). Headless no pose is computed; the bones and
// blend-shape weights are state the game reads and writes.

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
    SOAK_COMPONENT(SkinnedMeshRenderer)
public:
    std::string mesh;
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
    bool updateWhenOffscreen = false;

    /// Weight of blend shape `index` (0..100 by convention; not clamped). Unset shapes read 0.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

private:
    std::vector<float> blendShapeWeights_;
};

}  // namespace engine
