#pragma once
// GameModeSelector: the mode picker of the Home scene. One card per mode with a glow and a preview clip; the select
// button replaces the picker with the chosen mode's level list, shows the mini-game panel, or loads the mode's scene
// through the scene's loading screen.
//
// When enabled (every time) the cover mode's clip starts and every thumbnail hides; when it starts (once, after the
// first enabling) the cover mode is chosen, whatever the game-wide mode held. Clips are only ever started: choosing
// another mode starts its clip while the earlier ones keep playing.
//
// A mode value outside the enumeration raises std::out_of_range (only code can produce one).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/VideoPlayer.h"
#include "game/foundation/CurrentGameMode.h"

namespace game {

class GameModeSelector final : public engine::Component {
    SOAK_COMPONENT(GameModeSelector)
public:
    /// The game-wide current mode (CurrentGameMode::selected) under the picker's name.
    static inline GameModes& selectedMode = CurrentGameMode::selected;

    /// Highlights shown behind the chosen mode's card.
    engine::Ref<engine::SceneObject> storyModeGlow;
    engine::Ref<engine::SceneObject> casualModeGlow;
    engine::Ref<engine::SceneObject> wavesModeGlow;
    engine::Ref<engine::SceneObject> ropeModeGlow;
    engine::Ref<engine::SceneObject> miniGameGlow;
    engine::Ref<engine::SceneObject> teamMatchModeGlow;
    /// Preview clips, one per mode card.
    engine::Ref<engine::VideoPlayer> storyModePlayer;
    engine::Ref<engine::VideoPlayer> casualModePlayer;
    engine::Ref<engine::VideoPlayer> wavesModePlayer;
    engine::Ref<engine::VideoPlayer> ropeModePlayer;
    engine::Ref<engine::VideoPlayer> teamMatchModePlayer;
    engine::Ref<engine::VideoPlayer> miniGamesPlayer;
    /// Still pictures covering a card until its clip shows.
    engine::Ref<engine::SceneObject> storyModeThumbnail;
    engine::Ref<engine::SceneObject> casualModeThumbnail;
    engine::Ref<engine::SceneObject> wavesModeThumbnail;
    engine::Ref<engine::SceneObject> ropeModeThumbnail;
    /// The two level-list panels.
    engine::Ref<engine::SceneObject> storyModeLevelSelection;
    engine::Ref<engine::SceneObject> casualModeLevelSelection;
    /// The mini-game panel (stays in Home).
    engine::Ref<engine::SceneObject> miniGameSelection;

    void SelectStoryMode() { SelectMode(GameModes::StoryMode); }
    void SelectCasualMode() { SelectMode(GameModes::CasualMode); }
    void SelectWavesMode() { SelectMode(GameModes::WavesMode); }
    void SelectRopeMode() { SelectMode(GameModes::RopeMode); }
    void SelectTeamMatchMode() { SelectMode(GameModes::TeamMatch); }
    void SelectMiniGameMode() { SelectMode(GameModes::MiniGame); }
    /// Acts on the picker's current mode: a level list, the mini-game panel, or the mode's scene.
    void SelectButtonPress();

    /// Makes `mode` the picker's and the game's current mode and lights its card.
    void SelectMode(GameModes mode);
    /// The mode chosen on this picker.
    GameModes SelectedOnPicker() const { return _selectedMode; }

protected:
    void OnEnable() override;
    void OnStart() override { SelectMode(GameModes::CasualMode); }

private:
    void GlowSelector();
    void DisableAllGlows();
    void PlayVideos();
    void DisableAllThumbnails();

    GameModes _selectedMode = GameModes::StoryMode;
};

}  // namespace game
