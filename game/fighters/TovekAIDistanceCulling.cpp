/*
 * Switches registered fighters off and on by their distance to a reference transform. OnWake
 * claims the shared references, OnStart settles the reference transform, and OnUpdate counts
 * frames until CullPass hands each fighter to CullFar or RestoreNear. Those two act only when the
 * fighter is not yet in the wanted state, so one that stays on its side is left alone from pass to
 * pass. A culled fighter has to stay in agentsList, because only listed fighters are switched on
 * again.
 */
#include "game/fighters/TovekAIDistanceCulling.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/fighters/TovekAI.h"

namespace game {

void TovekAIDistanceCulling::AddAgent(TovekAI& agent) {
    if (!CheckAgent(agent)) agentsList.emplace_back(&agent);
}

void TovekAIDistanceCulling::RemoveAgent(TovekAI& agent) {
    std::erase_if(agentsList, [&](const engine::Ref<TovekAI>& entry) { return entry.Get() == &agent; });
}

bool TovekAIDistanceCulling::CheckAgent(const TovekAI& agent) const {
    return std::ranges::any_of(agentsList, [&](const engine::Ref<TovekAI>& entry) { return entry.Get() == &agent; });
}

void TovekAIDistanceCulling::PlayCullAnim(TovekAI& agent) {
    if (agent.animToPlayOnCull.empty()) return;
    // Overplay, so the behaviour's next animation is not mistaken for the one already running.
    agent.animManager.Play(agent.animToPlayOnCull, kCullAnimFade, true);
}

void TovekAIDistanceCulling::OnWake() {
    // The first culler to wake keeps the claim; a later one leaves it untouched and is recognised
    // by that in OnStart. `active` is the same culler under its base type.
    if (instance) return;
    instance = SelfRef<TovekAIDistanceCulling>();
    active = SelfRef<TovekAICulling>();
}

void TovekAIDistanceCulling::OnStart() {
    if (instance.Get() != this) {
        engine::Destroy(this);
        return;
    }
    if (autoCatchCamera) {
        // With no main camera, a playerOrCamera that was already set is kept. If it is still
        // empty, OnUpdate does nothing.
        if (engine::Camera* camera = engine::Camera::Main()) playerOrCamera = &camera->GetTransform();
    } else if (!playerOrCamera) {
        engine::Log::Warning(
            "No camera has been set in the camera property in the Tovek AI Distance Culling component.");
    }
}

void TovekAIDistanceCulling::OnUpdate() {
    if (!playerOrCamera) return;
    // With cycleFrames at 7, seven frames raise the counter from 0 to 7 and the eighth runs the
    // pass. At 0 every frame runs one.
    if (framesPassed < cycleFrames) {
        ++framesPassed;
        return;
    }
    framesPassed = 0;
    CullPass();
}

void TovekAIDistanceCulling::CullPass() {
    const engine::Vec3 reference = playerOrCamera->Position();
    // References to fighters that no longer exist read as empty and are dropped here, so the list
    // does not fill up with them.
    std::erase_if(agentsList, [](const engine::Ref<TovekAI>& entry) { return !entry; });
    // Switching a fighter may make it register or unregister: walk a copy.
    const std::vector<engine::Ref<TovekAI>> agents = agentsList;
    for (const engine::Ref<TovekAI>& entry : agents) {
        TovekAI* agent = entry.Get();
        if (!agent) continue;
        // A fighter at exactly distanceToCull counts as near.
        if (engine::math::Distance(agent->GetTransform().Position(), reference) > distanceToCull)
            CullFar(*agent);
        else
            RestoreNear(*agent);
    }
}

void TovekAIDistanceCulling::CullFar(TovekAI& agent) {
    if (!disableTovekOnly) {
        if (agent.Object().ActiveSelf()) agent.Object().SetActive(false);
        return;
    }
    // Keeps the cull animation from starting again on every pass while the fighter stays far away.
    if (!agent.Enabled()) return;
    agent.SetEnabled(false);
    if (!agent.IsDead()) PlayCullAnim(agent);
}

// Looks only at whether the fighter is off, not at what switched it off, so a registered fighter
// within range that other code disabled is switched on at the next pass.
void TovekAIDistanceCulling::RestoreNear(TovekAI& agent) {
    if (disableTovekOnly) {
        if (!agent.Enabled()) agent.SetEnabled(true);
        return;
    }
    if (agent.Object().ActiveSelf()) return;
    // Activation comes first, so the animation starts on an active object.
    agent.Object().SetActive(true);
    PlayCullAnim(agent);
}

REFLECT_COMPONENT(TovekAIDistanceCulling,
                  FIELDS(autoCatchCamera, playerOrCamera, distanceToCull, cycleFrames, disableTovekOnly, framesPassed,
                         agentsList),
                  RULES(AtLeast(distanceToCull, 0), AtLeast(cycleFrames, 0)));

}  // namespace game
