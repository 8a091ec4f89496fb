/*
 * Turns the network state into the panel's visibility, in both directions on each late update but
 * only towards hidden in Retry.
 */
#include "game/foundation/InternetChecker.h"

#include "engine/content/Reflect.h"
#include "engine/services/Network.h"

namespace game {

bool InternetChecker::IsInternetAvailable() const {
    return engine::Network::IsReachable();
}

void InternetChecker::Retry() {
    // While still offline this leaves the panel as it is.
    if (IsInternetAvailable() && NoInternetPanel) NoInternetPanel->SetActive(false);
}

void InternetChecker::OnLateUpdate() {
    if (NoInternetPanel) NoInternetPanel->SetActive(!IsInternetAvailable());
}

REFLECT_COMPONENT(InternetChecker, FIELDS(NoInternetPanel), OPERATIONS(Retry));

}  // namespace game
