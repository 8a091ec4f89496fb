#pragma once
// DestructibleObject: a prop an explosion smashes: it is replaced by its broken version (`destroyedObject`, made at
// its place), a wow sign appears where it stood, and the prop is destroyed. Smashed once.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"

namespace game {

class DestructibleObject final : public engine::Component {
    SOAK_COMPONENT(DestructibleObject)
public:
    engine::TemplateRef destroyedObject;

    void EnableDestroyedObject();

private:
    bool smashed_ = false;
};

}  // namespace game
