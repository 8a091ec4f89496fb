/*
 * Moves a transform by the input axes and turns it by the held keys. Each frame OnUpdate writes
 * the position first and then the yaw, both through Body(), so the two always act on the same
 * transform. Movement comes from the axes and facing from the key table, independently of each
 * other.
 */
#include "game/fighters/TovekAIDemoMoveCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"

namespace game::TovekAIDemo {

namespace {
struct KeyFacing {
    engine::Key key;
    float yaw;
};
/// In this order, so the last held key wins.
constexpr KeyFacing kFacings[] = {
    {engine::Key::A, -180.0f}, {engine::Key::D, 0.0f}, {engine::Key::W, -90.0f}, {engine::Key::S, 90.0f}};
}  // namespace

engine::Transform& MoveCharacter::Body() {
    return controller ? *controller : GetTransform();
}

void MoveCharacter::Face(float yawDegrees) {
    Body().SetRotation(engine::math::Euler(0.0f, yawDegrees, 0.0f));
}

void MoveCharacter::OnStart() {
    Face(-90.0f);
}

void MoveCharacter::OnUpdate() {
    float vertical = engine::Input::GetAxis("Vertical");
    float horizontal = engine::Input::GetAxis("Horizontal");
    engine::Transform& body = Body();
    // Vertical input runs along negative X and horizontal along positive Z. With vertical at 1, a
    // frame of 0.02 s and speed 5, X changes by -0.1.
    engine::Vec3 position =
        body.Position() + engine::Vec3(-vertical, 0.0f, horizontal) * engine::Time::DeltaTime() * playerSpeed;
    position.y = kGroundHeight;
    body.SetPosition(position);
    // There is no break, so later entries overwrite earlier ones: with D and W held, yaw becomes 0
    // and then -90. With no key held the last facing stays.
    for (const KeyFacing& facing : kFacings)
        if (engine::Input::GetKey(facing.key)) Face(facing.yaw);
    if (anim) anim->SetBool("Running", vertical != 0.0f || horizontal != 0.0f);
}

REFLECT_COMPONENT(MoveCharacter, FIELDS(controller, anim, playerSpeed, lockCursor));

}  // namespace game::TovekAIDemo
