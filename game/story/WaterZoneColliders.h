#pragma once
// What the water zones ask of a collider that enters or leaves them. A collider without a parent is neither the
// character nor a vehicle.

namespace engine {
class Collider;
}  // namespace engine

namespace game::water {

/// The character: the collider's parent is tagged "PlayerCol".
bool IsCharacter(const engine::Collider& collider);
/// A vehicle: the collider has a parent and is itself tagged "car".
bool IsVehicle(const engine::Collider& collider);
/// Asks UIMangerStory to fail the level after `delay` seconds (logged when the scene has none).
void FailLevel(float delay, const char* zone);

}  // namespace game::water
