#pragma once
// HeadFaceTargetTransform: marks the point character heads turn to (the face target) and announces it. When it
// wakes it becomes `Instance`; each time it is enabled it raises OnTargetChanged with its own transform, and every
// enabled HeadFaceTarget takes it. A follower enabled later finds it through `Instance` (see HeadFaceTarget).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class HeadFaceTargetTransform final : public engine::Component {
    SOAK_COMPONENT(HeadFaceTargetTransform)
public:
    static inline engine::Ref<HeadFaceTargetTransform> Instance;
    static inline engine::Event<engine::Transform*> OnTargetChanged;

    // GetTransform(), its own transform, is the component's.

protected:
    void OnWake() override { Instance = SelfRef<HeadFaceTargetTransform>(); }
    void OnEnable() override { OnTargetChanged.Raise(&GetTransform()); }
};

}  // namespace game
