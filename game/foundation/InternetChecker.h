#pragma once
// InternetChecker: shows the no-internet panel exactly while the device reports no network, checked after every
// frame; the panel's retry button hides it once the network is back.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InternetChecker final : public engine::Component {
    SOAK_COMPONENT(InternetChecker)
public:
    engine::Ref<engine::SceneObject> NoInternetPanel;

    /// The device reports any network reachability.
    bool IsInternetAvailable() const;
    /// Hides the panel when the network is available.
    void Retry();

protected:
    void OnLateUpdate() override;
};

}  // namespace game
