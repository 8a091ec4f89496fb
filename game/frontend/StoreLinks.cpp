/*
 * Returns fixed addresses, except that the game's own page ends in the identifier the application
 * reports at the time of the call.
 */
#include "game/frontend/StoreLinks.h"

#include "engine/services/Application.h"

namespace game {

std::string StoreLinks::AppStorePage() {
    return "https://play.google.com/store/apps/details?id=" + engine::Application::Identifier();
}

std::string StoreLinks::DeveloperPage() {
    return "https://play.google.com/store/apps/developer?id=Soak+Squad+Studio";
}

std::string StoreLinks::PrivacyPolicyPage() {
    return "https://soaksquad.github.io/privacy-policy.html";
}

}  // namespace game
