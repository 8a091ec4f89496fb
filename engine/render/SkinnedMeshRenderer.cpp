/*
 * Stores blend-shape weights in a list that grows on demand, so it is only as long as the highest
 * index written or loaded. Reads past its end give 0, the same value that growing fills in.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace engine {

REFLECT_COMPONENT(SkinnedMeshRenderer, REFLECT_BASE(Renderer), FIELDS(mesh, rootBone, bones, updateWhenOffscreen),
                  [](content::TypeBuilder<Self>& b) { b.Field("blendShapeWeights", &Self::blendShapeWeights_); });

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights_.size())) return 0.0f;
    return blendShapeWeights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // The limit stops a stray index from growing the list without bound; 1024 itself is accepted.
    if (index < 0 || index > 1024) {
        Log::Warning("Blend shape index {} is out of range on {}", index, Object().Path());
        return;
    }
    // With 2 weights, writing index 4 grows the list to 5 and leaves 2 and 3 at 0.
    if (index >= static_cast<int>(blendShapeWeights_.size())) blendShapeWeights_.resize(static_cast<size_t>(index) + 1);
    blendShapeWeights_[static_cast<size_t>(index)] = weight;
}

}  // namespace engine
