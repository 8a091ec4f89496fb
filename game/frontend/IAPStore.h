#pragma once
// IAPStore: the store panel on the shop canvas, with the player's key count. The count follows the key wallet's
// events while the panel is enabled; opening the panel also shows the current count, so it is never stale.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class IAPCanvasHandler;

class IAPStore final : public engine::Component {
    SOAK_COMPONENT(IAPStore)
public:
    /// The first store panel that woke (a later one leaves it as it is).
    static inline engine::Ref<IAPStore> IapStoreInstance;

    /// The canvas of its parent, taken when it starts.
    engine::Ref<IAPCanvasHandler> iapCanvasHandler;
    /// The key count. Optional.
    engine::Ref<engine::Text> keysText;

    /// Click sound, then the canvas's watch-video dialog.
    void WatchAd();
    /// Click sound, then closes the store, the dialog and the notice.
    void Back();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateKeysText(int amount);
};

}  // namespace game
