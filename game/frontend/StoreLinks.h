#pragma once
// StoreLinks: the web addresses the menus open (the game's own store page, the maker's page, the privacy policy).
// The store page is built from the package identifier of the running build.

#include <string>

namespace game {

class StoreLinks {
public:
    /// The game's page in the app store, e.g. "https://play.google.com/store/apps/details?id=com.soaksquad.game".
    static std::string AppStorePage();
    /// The maker's developer page in the app store.
    static std::string DeveloperPage();
    static std::string PrivacyPolicyPage();
};

}  // namespace game
