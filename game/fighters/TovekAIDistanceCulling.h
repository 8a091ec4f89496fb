#pragma once
// TovekAIDistanceCulling: the scene's one distance culler. Fighters with `distanceCull` register with it while they
// are in normal or alert; every `cycleFrames` + 1 frames it measures each registered fighter against the reference
// (the main camera, or `playerOrCamera`) and switches off those farther than `distanceToCull`, on again those that
// came back within it.
//
// Object mode deactivates the whole fighter (it stops completely: animation, routines, physics) and re-activates it
// with its cull animation. With `disableTovekOnly` only the fighter component is disabled (the character stays
// visible and animated; the cull animation plays when it is disabled, unless it is dead) and enabled again without
// an animation.
//
// The first culler of a scene becomes `instance` (it claims that on wake, so fighters starting in the same frame
// find it); any further culler destroys itself at start.

#include <vector>

#include "engine/core/Ref.h"
#include "game/fighters/TovekAICulling.h"

namespace engine {
class Transform;
}

namespace game {

class TovekAIDistanceCulling final : public TovekAICulling {
    SOAK_COMPONENT(TovekAIDistanceCulling)
public:
    /// Take the main camera's transform as the reference at start.
    bool autoCatchCamera = true;
    /// The reference when autoCatchCamera is off.
    engine::Ref<engine::Transform> playerOrCamera;
    /// Metres beyond which fighters are culled. [>= 0]
    float distanceToCull = 30.0f;
    /// Frames skipped between two passes. [>= 0]
    int cycleFrames = 7;
    /// Disable only the fighter component instead of deactivating the object.
    bool disableTovekOnly = false;
    /// Frames since the last pass.
    int framesPassed = 0;
    /// The registered fighters.
    std::vector<engine::Ref<TovekAI>> agentsList;

    /// The scene's culler; empty when there is none.
    static inline engine::Ref<TovekAIDistanceCulling> instance;

    void AddAgent(TovekAI& agent) override;
    void RemoveAgent(TovekAI& agent) override;
    bool CheckAgent(const TovekAI& agent) const override;
    /// Cross-fades (0.25 s) into the fighter's animToPlayOnCull, when it has one.
    void PlayCullAnim(TovekAI& agent);

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static constexpr float kCullAnimFade = 0.25f;

    void CullPass();
    void CullFar(TovekAI& agent);
    void RestoreNear(TovekAI& agent);
};

}  // namespace game
