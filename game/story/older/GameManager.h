#pragma once
// GameManager: the controller of the older story levels ("GameplayOlder"). Every older level is laid out in the
// scene beforehand; the 0-based "SelectedLevel" picks one entry of `levelsInfo`. A level is driven in a jeep (RCC),
// on foot (RFPS) or down the water slide (SLIDE). Special cases are tied to fixed level numbers: intro cut-scenes
// open levels 0, 2, 7 and 8, level 5 has a second wave, level 6 is a "collect" level, and levels 6 and 7 do not count
// kills. Each kill adds 500 to "TotalScore". The endings, pause and countdown live in GameplaySceneButtonsHandler and
// Timer, the help screens in HelpManager.
//
// Decisions kept here on purpose:
//  - A "SelectedLevel" without a level entry is logged and nothing is started (no intro, no countdown).
//  - Player, hand-texture and theme indices are checked; a missing entry is logged and skipped.
//  - After the level has ended, kills and pick-ups change neither the score nor the counter.
//  - The level's `playerPosition` places the jeep (RCC) or the on-foot player when the level starts, as every
//    level shares the one player and jeep of the scene.
//  - Opponent deaths also arrive through the story events hub (StoryGameplayEvents), as the AI fighters report them.
//  - The slide's rider replaces the on-foot player for the ride: the slide controls switch the on-foot player off
//    and the slide's end switches it on in the pool, at the level's start.
//  - On foot, the gameplay set-up shows the on-foot controls again, which an intro has hidden.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Camera;
class Collider;
class HudMarker;
class Image;
class Light;
class Material;
class SceneObject;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class Timer;

/// How an older level is played.
enum class LevelType { RCC = 0, RFPS = 1, SLIDE = 2 };
REFLECT_ENUM(LevelType, RCC, RFPS, SLIDE);

/// One older level, indexed by "SelectedLevel".
struct LevelInfo {
    SOAK_RECORD(LevelInfo)
    engine::Ref<engine::Transform> playerPosition;
    /// Countdown start in countdown units (60 per second).
    float levelTime = 0.0f;
    LevelType levelType = LevelType::RFPS;
    int levelOpponentsCount = 0;
    /// The parent of the level's opponents; they are detached to the scene root when the level starts.
    engine::Ref<engine::SceneObject> levelOpponents;
    engine::Ref<engine::SceneObject> LevelObject;
};

class GameManager final : public engine::Component {
    SOAK_COMPONENT(GameManager)
public:
    static inline engine::Ref<GameManager> Instance;

    /// Fixed level numbers of the older set.
    static constexpr int kFirstIntroLevel = 0;
    static constexpr int kFirstSlideIntroLevel = 2;
    static constexpr int kSecondWaveLevel = 5;
    static constexpr int kCollectLevel = 6;
    static constexpr int kGlassLevel = 7;
    static constexpr int kSecondSlideIntroLevel = 8;
    /// Help screen index of the slide help.
    static constexpr int kSlideHelpScreen = 10;
    static constexpr int kScorePerKill = 500;
    /// The kill that leaves this many opponents on the second-wave level calls the wave.
    static constexpr int kSecondWaveAt = 4;

    // ---- Levels ----
    std::vector<LevelInfo> levelsInfo;
    std::vector<engine::AssetRef<engine::Material>> skyboxes;
    engine::Ref<engine::SceneObject> Environment;

    // ---- Intro objects ----
    engine::Ref<engine::SceneObject> GameStartAnim;
    engine::Ref<engine::SceneObject> slideLevelAnimation;
    engine::Ref<engine::SceneObject> glassLevelAnimation;

    // ---- On-foot player ----
    engine::Ref<engine::SceneObject> RFPSCamera;
    engine::Ref<engine::Transform> fpsPlayer;
    engine::Ref<engine::SceneObject> fpsPlayerObject;
    engine::Ref<engine::Image> fpsPlayerHealth;
    /// The selectable character models, indexed by "SelectedPlayer".
    std::vector<engine::Ref<engine::SceneObject>> players;
    std::vector<engine::AssetRef<engine::Sprite>> CharcterIconsImages;
    engine::Ref<engine::Image> CharcterIcon;
    std::vector<engine::AssetRef<engine::Texture>> fpsHandTextures;
    engine::AssetRef<engine::Material> fpsHandMAterial;

    // ---- On-foot controls ----
    engine::Ref<engine::SceneObject> RFPSCanvas;
    engine::Ref<engine::SceneObject> joystick;
    engine::Ref<engine::SceneObject> FireBtn;
    engine::Ref<engine::SceneObject> TPSBtn;
    engine::Ref<engine::SceneObject> waterUpDownBtn;
    engine::Ref<engine::SceneObject> touchPad;
    engine::Ref<engine::SceneObject> pickUpbtn;
    engine::Ref<engine::SceneObject> gernadeBtn;
    engine::Ref<engine::SceneObject> coverBtn;
    engine::Ref<engine::SceneObject> weaponChngebtn;
    engine::Ref<engine::SceneObject> runbtn;

    // ---- Slide ----
    engine::Ref<engine::SceneObject> SlidePlayer;
    engine::Ref<engine::SceneObject> Slidetrigger;
    engine::Ref<engine::SceneObject> SlideCamera;
    engine::Ref<engine::SceneObject> SlideCanvas;

    // ---- Jeep ----
    engine::Ref<engine::SceneObject> RCCJeep;
    engine::Ref<engine::SceneObject> jeepDriver;
    engine::Ref<engine::SceneObject> jeepChassis;
    engine::Ref<engine::SceneObject> handsControl;
    engine::Ref<engine::SceneObject> carBody;
    engine::Ref<engine::SceneObject> RCCCanvas;
    engine::Ref<engine::SceneObject> RCCCamera;
    engine::Ref<engine::SceneObject> getInJeepTrigger;
    engine::Ref<engine::Transform> outOfJeepPos;
    engine::Ref<engine::SceneObject> outOfJeepButton;
    engine::Ref<engine::SceneObject> getIntoJeepButton;

    // ---- Level objects ----
    engine::Ref<Timer> timer;
    engine::Ref<engine::SceneObject> poolTriggers;
    engine::Ref<engine::SceneObject> blackOut;
    engine::Ref<engine::Light> Directional_light;
    engine::Ref<engine::SceneObject> GenericCanvas;
    engine::Ref<engine::SceneObject> MapCanvas;
    engine::Ref<engine::SceneObject> LevelHelpCanvas;
    engine::Ref<engine::SceneObject> ControlsHelpCanvas;
    engine::Ref<engine::SceneObject> secondWaveText;
    engine::Ref<engine::SceneObject> coverLevelExtraOpponents;
    std::vector<engine::Ref<engine::SceneObject>> snow;

    // ---- Kill feedback ----
    engine::TemplateRef wowCanvas;
    std::vector<engine::AssetRef<engine::Sprite>> wowSprites;
    engine::Ref<engine::Text> appriciation_text;

    // ---- Texts ----
    engine::Ref<engine::Text> opponentsLeftText;
    engine::Ref<engine::Text> totalLevelOpponentsText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> animatedCoinsText;
    engine::Ref<engine::Text> eliminateText;

    // ---- Ground theme ----
    std::vector<engine::AssetRef<engine::Material>> groundMaterial;
    std::vector<engine::AssetRef<engine::Texture>> groundTextures;
    /// Chooser buttons; child 0 of each is its highlight.
    std::vector<engine::Ref<engine::SceneObject>> textureButtons;
    std::vector<engine::Color> fogColor;
    engine::Ref<engine::SceneObject> themeBtn;

    // ---- Run-time state ----
    int levelNo = -1;
    int playerNo = -1;
    int weaponNo = -1;
    engine::Ref<engine::SceneObject> selectedTPC;
    LevelInfo selectedLevelInfo;
    int remainingLevelOpponents = 0;
    /// The second wave is still to come.
    bool newopponents = false;
    /// The kid opponents start with fewer hit points.
    bool coverShoot = false;
    bool isPausedDialogOn = false;
    bool isSettingsDialogOn = false;
    std::vector<std::string> apprecication_strings{"good_shot", "excellent_shot", "great_shot", "fantastic_shot"};
    float cameraFar = 0.0f;

    // ---- Queries ----
    /// The level has an intro cut-scene that calls SetUpGameplay when it ends.
    static bool HasIntro(int level);
    /// Kills on this level change the counter.
    static bool CountsKills(int level);
    /// The localisation key of the objective verb shown beside n/N.
    static const char* ObjectiveKey(int level);
    /// "SelectedLevel" had a level entry and the level was set up.
    bool HasLevel() const { return hasLevel_; }
    /// The level was won, failed or timed out; set by GameplaySceneButtonsHandler.
    bool LevelEnded() const { return hasGameCompleted || hasGameFailed; }
    bool hasGameFailed = false;
    bool hasGameCompleted = false;

    // ---- Hand-overs from the intros and slide triggers ----
    void SetUpGameplay();
    void SetPLayerOnslide(engine::Transform* at);
    void SetPlayerAndGiveAwayGuns();
    void SetRFPSControls() {}

    // ---- Scene-bound operations ----
    void InitLevel();
    void OutOfJeep();
    void GetInJeep();
    void setGroundTexture(int index);
    void manageThemeBtn(bool shown);
    void showStartPoseAnimation();
    void hideStartPoseAnimation();
    void cancelHelpShow();
    void RemoveHelp();
    void FPSPlayerHealth(float health);
    void grenadeHelp();
    void grenadeEmpty();
    void OpponentDied();
    void galssBreak();
    void pickupItems();
    void generateWowText(engine::Transform* at);
    void AddCoins(int coins);
    void ShowSelectedWeapon() {}
    void RemoveAllTextsFromScreen() {}

    // ---- Delayed calls (by name) ----
    void DeactivatePlayer();
    void ShowLevelHelp();
    void ShowLevelComplete();
    void renewOpponents();
    void RCC_controls_help();
    void SLIDE_controls_help();
    void rfpscameraoff();
    void slidePlayerHelp();
    void checkRemainingOpponents();
    /// The slide's end ("SetRFPSInPool"): the on-foot player takes over at the level's start in the pool.
    void PlaceOnFootInPool();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void ChoosePlayer();
    /// The jeep (RCC) or the on-foot player (otherwise) goes to the level's start.
    void PlaceAtLevelStart();
    static void DetachChildren(engine::SceneObject& parent);
    engine::SceneObject* OnFootPlayer() const;
    void SetRccControls();
    void SetSlideControls();
    void SetRfpsObjectsActive(bool active);
    void ShowAllOnFootControls();
    void MoveHudTo(engine::SceneObject* from, engine::SceneObject* to, bool toJeep);
    /// Adds a kill's score; false once the level has ended.
    bool Score();
    void CountDown(float completionDelay);
    void ShowPraise();
    void RefreshCounter();
    /// The chooser's one highlight (child 0 of the button holding it) moves to button `index`.
    void MoveHighlightTo(int index);
    void ApplyWeather(int index);
    bool PoseCinematicShowing() const;
    void StartPoseCinematic();

    bool hasLevel_ = false;
    std::vector<engine::Ref<engine::HudMarker>> NavigationElements;
};

}  // namespace game
