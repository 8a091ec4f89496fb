#pragma once
// QvEventTrigger: content-wired calls run when the component starts, each time it is enabled and each time it is
// disabled.

#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"

namespace game {

class QvEventTrigger final : public engine::Component {
    SOAK_COMPONENT(QvEventTrigger)
public:
    engine::BoundEvent onStartEvents;
    engine::BoundEvent onEnableEvents;
    engine::BoundEvent onDisableEvents;

protected:
    void OnStart() override { onStartEvents.Invoke(); }
    void OnEnable() override { onEnableEvents.Invoke(); }
    void OnDisable() override { onDisableEvents.Invoke(); }
};

}  // namespace game
