#pragma once
// ObjectHit: a target of the capture scenes. When a collider whose object is tagged "Bullet" enters its trigger, it
// creates `hitBlast` at `hitArea` (position and rotation) and destroys the bullet.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ObjectHit final : public engine::Component {
    SOAK_COMPONENT(ObjectHit)
public:
    static constexpr const char* kBulletTag = "Bullet";

    engine::TemplateRef hitBlast;
    /// Where the blast appears; this object when not set.
    engine::Ref<engine::Transform> hitArea;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
