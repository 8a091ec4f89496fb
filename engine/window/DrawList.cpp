/*
 * Sorts the components of the visited objects into one list per kind, for the drawers to loop
 * over. The lists hold plain pointers that own nothing, so they must be refilled before use once
 * components may have been destroyed.
 */
#include "engine/window/DrawList.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void DrawList::Gather() {
    meshes.clear();
    skinnedMeshes.clear();
    lines.clear();
    trails.clear();
    particleSystems.clear();
    animators.clear();
    lights.clear();
    Engine::Current().VisitObjects(false, [this](SceneObject& o) {
        // Enabled or not, a component is listed; AnimatorPoses::Gather and EffectDrawer, for
        // instance, test that themselves.
        for (const auto& component : o.Components()) {
            Component* c = component.get();
            // The first matching type takes the component, so it lands in at most one list, and
            // other kinds are passed over.
            if (auto* mesh = dynamic_cast<MeshRenderer*>(c))
                meshes.push_back(mesh);
            else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(c))
                skinnedMeshes.push_back(skinned);
            else if (auto* line = dynamic_cast<LineRenderer*>(c))
                lines.push_back(line);
            else if (auto* trail = dynamic_cast<TrailRenderer*>(c))
                trails.push_back(trail);
            else if (auto* particles = dynamic_cast<ParticleSystem*>(c))
                particleSystems.push_back(particles);
            else if (auto* animator = dynamic_cast<Animator*>(c))
                animators.push_back(animator);
            else if (auto* light = dynamic_cast<Light*>(c))
                lights.push_back(light);
        }
        return true;
    });
}

}  // namespace engine
