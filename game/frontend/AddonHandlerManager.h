#pragma once
// AddonHandlerManager: per scene, the add-on handler of the character model enabled last, so that the add-on shop
// reaches the model on display. The last manager to wake is `Instance`.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AddonsHandler;

class AddonHandlerManager final : public engine::Component {
    SOAK_COMPONENT(AddonHandlerManager)
public:
    static inline engine::Ref<AddonHandlerManager> Instance;

    engine::Ref<AddonsHandler> currentAddonsHandler;

    void RegisterCurrentAddonsHandler(AddonsHandler* handler);
    AddonsHandler* GetCurrentAddonsHandler() const { return currentAddonsHandler.Get(); }
    /// The handler on display: the registered one, else the first one found in the loaded scenes.
    static AddonsHandler* Current(engine::Component& asking);

protected:
    void OnWake() override;
};

}  // namespace game
