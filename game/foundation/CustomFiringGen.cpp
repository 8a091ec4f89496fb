/*
 * Fires a volley from all spawn points on a key press, turning each point before its bullet is
 * created, and schedules one splash per volley. The yaw index is shared by all points and carries
 * over from one volley to the next.
 */
#include "game/foundation/CustomFiringGen.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/ui/Input.h"

namespace game {

void CustomFiringGen::OnStart() {
    _currentRandIndex = 0;
}

void CustomFiringGen::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::Key::F)) return;
    for (const engine::Ref<engine::Transform>& point : bulletSpawnPoints)
        if (engine::Transform* t = point.Get()) FireFrom(*t);
    if (waterSplashPos && waterSplashPrefab) Invoke(&CustomFiringGen::SpwanHitSplases, kSplashDelay);
}

void CustomFiringGen::FireFrom(engine::Transform& spawnPoint) {
    // With no yaw values the point keeps its rotation and still fires.
    if (!_randVal1.empty()) {
        // Brings the index back into range if the list was shortened or the index changed since
        // the last shot.
        if (_currentRandIndex < 0 || _currentRandIndex >= static_cast<int>(_randVal1.size())) _currentRandIndex = 0;
        _selectedRandVal = _randVal1[static_cast<size_t>(_currentRandIndex)];
        _currentRandIndex = (_currentRandIndex + 1) % static_cast<int>(_randVal1.size());
        // The turn stays on the spawn point and adds up. With one point and the steps -2, 0, 2,
        // its yaw offset after each shot is -2, -2, 0.
        spawnPoint.Rotate(engine::math::Up(), _selectedRandVal, engine::Transform::Space::World);
    }
    engine::Instantiate(bullet, spawnPoint.Position(), spawnPoint.Rotation());
}

void CustomFiringGen::SpwanHitSplases() {
    // Tested again here because the target may have been destroyed during the delay, and the
    // operation can also be called directly.
    if (const engine::Transform* at = waterSplashPos.Get())
        engine::Instantiate(waterSplashPrefab, at->Position(), at->Rotation());
}

// Firing does not use this choice, since OnUpdate goes through every point.
void CustomFiringGen::ChooseCurrentSpPoint() {
    const int n = static_cast<int>(bulletSpawnPoints.size());
    if (n == 0) return;
    CurrentbulletSpawnPoint = bulletSpawnPoints[static_cast<size_t>(engine::Random::Range(0, n - 1))];
}

REFLECT_COMPONENT(CustomFiringGen,
                  FIELDS(CurrentbulletSpawnPoint, bulletSpawnPoints, bullet, _currentRandIndex, _randVal1, _randVal2,
                         _selectedRandVal, waterSplashPos, waterSplashPrefab, count),
                  OPERATIONS(ChooseCurrentSpPoint, SpwanHitSplases));

}  // namespace game
