#pragma once
// Registers the physics components (colliders, Rigidbody, CharacterJoint) with a component registry so content
// files can name them.

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
