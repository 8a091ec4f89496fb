#pragma once
// CoverShopLink: how the shop panels reach the cover mode's in-level shop without knowing the cover HUD. The cover
// HUD raises `OnShopClosed` when its shop closes (its `UIManager::OnShopClosed` is this event) and sets `closeShop`
// while it lives; the panels' close buttons call `CloseShop`.

#include <functional>

#include "engine/core/Event.h"

namespace game {

struct CoverShopLink {
    /// Raised when the in-level shop closes; the character panel commits its shown character on it.
    static inline engine::Event<> OnShopClosed;
    /// Closes the in-level shop; empty outside a cover scene.
    static inline std::function<void()> closeShop;

    /// Asks the cover HUD to close its shop (nothing outside a cover scene).
    static void CloseShop() {
        if (closeShop) closeShop();
    }
};

}  // namespace game
