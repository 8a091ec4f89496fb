/*
 * Runs the splash screen: a timed routine loads Home while the logo for the stored language id is
 * shown.
 */
#include "game/frontend/GameStartLoading.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void GameStartLoading::OnStart() {
    StartRoutine(LoadHomeAfterSplash());
    const int language = keys::Get(keys::SelectedLanguage);
    // The bounds are tested before indexing: with three logos, ids 0 to 2 can show one, while -1
    // or 3 shows none and the load still goes ahead.
    if (language >= 0 && language < static_cast<int>(logo.size()) && logo[static_cast<size_t>(language)])
        logo[static_cast<size_t>(language)]->SetActive(true);
}

engine::Routine GameStartLoading::LoadHomeAfterSplash() {
    co_await engine::Wait(kSplashSeconds);
    engine::Scenes::Load("Home", engine::LoadSceneMode::Single);
}

void GameStartLoading::ShowrateUS() {
    if (RateUsDialogue) RateUsDialogue->SetActive(true);
}

REFLECT_COMPONENT(GameStartLoading, FIELDS(logo, RateUsDialogue), OPERATIONS(ShowrateUS));

}  // namespace game
