#pragma once
// CustomFiringGen: a key-driven multi-muzzle rig for staged shots (desktop builds only).
//
// When F goes down it fires from every spawn point in order: the point turns about the world vertical axis by the
// next value of `_randVal1` (the values cycle across shots and points: index 0, 1, 2, 0, ...), and a `bullet` is
// created at the point's position with its new rotation. Then, when both splash fields are set, "SpwanHitSplases"
// runs 0.5 s later and creates `waterSplashPrefab` at `waterSplashPos`.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class CustomFiringGen final : public engine::Component {
    SOAK_COMPONENT(CustomFiringGen)
public:
    /// Scaled seconds from a volley to its splash.
    static constexpr float kSplashDelay = 0.5f;

    /// The point ChooseCurrentSpPoint picked.
    engine::Ref<engine::Transform> CurrentbulletSpawnPoint;
    std::vector<engine::Ref<engine::Transform>> bulletSpawnPoints;
    engine::TemplateRef bullet;
    /// Index of the next `_randVal1` value.
    int _currentRandIndex = 0;
    /// Yaw steps of the muzzles, degrees.
    std::vector<float> _randVal1{-2.0f, 0.0f, 2.0f};
    /// Carried for level designers; not read.
    std::vector<float> _randVal2{5.0f, 0.0f, -5.0f};
    /// The yaw step used by the last shot, degrees.
    float _selectedRandVal = 0.0f;
    engine::Ref<engine::Transform> waterSplashPos;
    engine::TemplateRef waterSplashPrefab;
    /// Carried for level designers; not read.
    int count = 5;

    /// Picks a random spawn point as current; never the last one of the list (the one point of a list of one).
    void ChooseCurrentSpPoint();
    /// Creates the splash at its place.
    void SpwanHitSplases();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void FireFrom(engine::Transform& spawnPoint);
};

}  // namespace game
