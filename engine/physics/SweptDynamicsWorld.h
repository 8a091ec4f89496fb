#pragma once
// SweptDynamicsWorld: Bullet's discrete dynamics world, with the predictive contacts of a step made only for the
// bodies that use continuous collision detection. The library predicts every moving body's next pose there and
// uses it only when the body sweeps; the others get what the library gives them (a full hit fraction) and nothing
// else changes. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_world {

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;

private:
    std::vector<btRigidBody*> sweeping_;
};

}  // namespace engine::physics_world
