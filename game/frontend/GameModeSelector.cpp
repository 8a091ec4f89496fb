/*
 * Turns a card press into a stored mode, and the select button into the step that mode calls for.
 * Each card operation goes through SelectMode, which stores the mode and has GlowSelector start
 * that card's clip and light its glow. SelectButtonPress later switches on the same stored mode,
 * so choosing and acting stay separate steps. The object and clip references may be left empty,
 * since the helpers skip unset ones.
 */
#include "game/frontend/GameModeSelector.h"

#include <stdexcept>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "game/foundation/LoadingBarScript.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Play(const engine::Ref<engine::VideoPlayer>& player) {
    if (player) player->Play();
}

/// The scene's loading screen; a scene without one is a set-up fault, logged, and nothing loads.
void LoadThroughLoadingScreen(const char* sceneName) {
    if (!LoadingBarScript::Instance) {
        engine::Log::Error("GameModeSelector: no loading screen in the scene to load \"{}\"", sceneName);
        return;
    }
    LoadingBarScript::Instance->LoadScene(sceneName);
}

}  // namespace

void GameModeSelector::OnEnable() {
    PlayVideos();
    DisableAllThumbnails();
}

// Both writes must come before GlowSelector, which takes no argument and reads _selectedMode. The
// second write goes through a reference to CurrentGameMode::selected, so it changes the game-wide
// mode itself and not a copy.
void GameModeSelector::SelectMode(GameModes mode) {
    _selectedMode = mode;
    selectedMode = mode;
    GlowSelector();
}

void GameModeSelector::DisableAllGlows() {
    // The list holds pointers to the members, so the loop works on the references themselves. A
    // new mode's glow has to be added here, or it would stay lit after another card is chosen.
    for (auto* glow :
         {&storyModeGlow, &casualModeGlow, &wavesModeGlow, &ropeModeGlow, &miniGameGlow, &teamMatchModeGlow})
        SetActive(*glow, false);
}

void GameModeSelector::GlowSelector() {
    // Clearing all the glows first means no case has to know which card was lit before: going from
    // rope to waves darkens both, then lights waves alone.
    DisableAllGlows();
    switch (_selectedMode) {
        case GameModes::StoryMode:
            Play(storyModePlayer);
            SetActive(storyModeGlow, true);
            break;
        case GameModes::CasualMode:
            Play(casualModePlayer);
            SetActive(casualModeGlow, true);
            break;
        case GameModes::WavesMode:
            Play(wavesModePlayer);
            SetActive(wavesModeGlow, true);
            break;
        case GameModes::RopeMode:
            Play(ropeModePlayer);
            SetActive(ropeModeGlow, true);
            break;
        case GameModes::MiniGame:
            Play(miniGamesPlayer);
            SetActive(miniGameGlow, true);
            break;
        case GameModes::TeamMatch:
            Play(teamMatchModePlayer);
            SetActive(teamMatchModeGlow, true);
            break;
        default: throw std::out_of_range("GameModeSelector::GlowSelector: mode out of range");
    }
}

void GameModeSelector::PlayVideos() {
    // Only the casual clip starts on enabling, because OnStart goes on to choose that mode; other
    // clips wait until their card is chosen.
    Play(casualModePlayer);
    SetActive(casualModeThumbnail, false);
}

void GameModeSelector::DisableAllThumbnails() {
    // Only these four cards have a thumbnail field; the mini-game and team-match cards have none
    // to hide.
    for (auto* thumbnail : {&storyModeThumbnail, &casualModeThumbnail, &wavesModeThumbnail, &ropeModeThumbnail})
        SetActive(*thumbnail, false);
}

void GameModeSelector::SelectButtonPress() {
    switch (_selectedMode) {
        case GameModes::StoryMode:
            Object().SetActive(false);
            SetActive(storyModeLevelSelection, true);
            break;
        case GameModes::CasualMode:
            Object().SetActive(false);
            SetActive(casualModeLevelSelection, true);
            break;
        case GameModes::WavesMode:
            Object().SetActive(false);
            LoadThroughLoadingScreen("Waves");
            break;
        case GameModes::RopeMode:
            Object().SetActive(false);
            LoadThroughLoadingScreen("Jumping Rope");
            break;
        case GameModes::MiniGame:
            // The picker is not hidden in this case, so it stays active while the mini-game panel
            // is open.
            SetActive(miniGameSelection, true);
            Play(ropeModePlayer);
            SetActive(ropeModeGlow, true);
            break;
        case GameModes::TeamMatch:
            // The request comes first: hiding the picker may disable what the loading screen needs.
            LoadThroughLoadingScreen("TeamSelection");
            Object().SetActive(false);
            break;
        default: throw std::out_of_range("GameModeSelector::SelectButtonPress: mode out of range");
    }
}

// OnStart replaces whatever value content gives _selectedMode. SelectMode itself is not listed as
// an operation; the named Select operations stand in for it, each with a fixed mode that both
// switches handle.
REFLECT_COMPONENT(GameModeSelector,
                  FIELDS(storyModeGlow, casualModeGlow, wavesModeGlow, ropeModeGlow, miniGameGlow, teamMatchModeGlow,
                         storyModePlayer, casualModePlayer, wavesModePlayer, ropeModePlayer, teamMatchModePlayer,
                         miniGamesPlayer, storyModeThumbnail, casualModeThumbnail, wavesModeThumbnail,
                         ropeModeThumbnail, storyModeLevelSelection, casualModeLevelSelection, miniGameSelection,
                         _selectedMode),
                  OPERATIONS(SelectStoryMode, SelectCasualMode, SelectWavesMode, SelectRopeMode, SelectTeamMatchMode,
                             SelectMiniGameMode, SelectButtonPress));

}  // namespace game
