#pragma once
// LevelManagerStory: the one controller of the "Gameplay" scene, where every story level is laid out beforehand.
// When the scene starts it applies the saved ground theme, switches every level root off and starts the selected
// level (GameSettings::SelectedLevelId) in one of five ways, in this order of precedence: intro cut-scene, start
// cut-scene, water-slide ride, cover section, on-foot arena. The first story level ever entered is preceded by the
// opening timeline (about 10 s, "NewTimeLinePlayed"). It places the chosen character, opens the HUD, runs the
// countdown, keeps the objective counter (remaining out of N) and gives the kill feedback (praise text and the
// floating "wow" sign). Every ending goes through UIMangerStory.
//
// Decisions kept here on purpose:
//  - The countdown is armed at the start but runs only once the level is played (EnableLevel, PlaySlideLevel or a
//    cover section), so the opening timeline and the cut-scenes cost the player no time.
//  - The counter counts each ending once: after the level has ended (completed, failed or timed out) deaths,
//    breaks and pick-ups change nothing, and the counter never goes below 0.
//  - "GROUND_TEXTURE" always holds a 1-based theme id; the chooser buttons pass 0-based button indices.
//  - The objective verb comes from the level's record (`objectiveKind`), not from a fixed level id.
//  - Character, portrait and theme indices are checked; a missing entry is logged and skipped.
//  - A cover section reports to this level through CoverStoryHooks while it plays: its last cover completes the level
//    (UIMangerStory), its player's death fails it, and each of its enemies' deaths is a CoverOpponentDied.
// With `isTeamMatch` set the component only gives the kill feedback.
//
// The tutorial hooks (ShootingControlHelpCanvasEnable, LevelHelpCanvasEnable, SlideControlHelpCanvasEnable) and the
// two ground-theme tutorial queries are defined in StoryTutorialHooks.cpp, beside the tutorials themselves.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class Camera;
class HudMarker;
class Image;
class Material;
class Renderer;
class SceneObject;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class FadeUIImage;
class RewardInfoSpawner;
class UIMangerStory;

/// What a level's counter counts; it also picks the objective verb shown beside n/N.
enum class StoryObjective { Eliminate = 0, Break = 1, Collect = 2 };
REFLECT_ENUM(StoryObjective, Eliminate, Break, Collect);

/// How a level begins (derived from its record, first match wins).
enum class StoryStartKind { None = 0, IntroCutScene = 1, StartCutScene = 2, Slide = 3, Cover = 4, Arena = 5 };
REFLECT_ENUM(StoryStartKind, None, IntroCutScene, StartCutScene, Slide, Cover, Arena);

class LevelManagerStory final : public engine::Component {
    SOAK_COMPONENT(LevelManagerStory)
public:
    /// One story level; a value record, copied into selectedLevel when the level starts.
    struct Levels {
        SOAK_RECORD(Levels)
        /// Editor label.
        std::string name;
        /// 1-based level id, matched against the selected level id.
        int id = 0;
        /// The level's root: environment, props, objective objects.
        engine::Ref<engine::SceneObject> associatedObject;
        /// The level's opponents, switched on when the fight begins.
        engine::Ref<engine::SceneObject> opponents;
        /// Where the character is placed.
        engine::Ref<engine::Transform> playerPosition;
        /// The objective total N.
        int opponentsCount = 0;
        /// Countdown start, seconds.
        float time = 60.0f;
        /// The agents' markers are hidden at level start and shown when the fight begins.
        bool enableAgentsOnStart = false;
        std::vector<engine::Ref<engine::SceneObject>> agentsHudNavigation;
        bool hasIntroAnimation = false;
        engine::Ref<engine::SceneObject> introAnimationObject;
        bool hasStartAnimation = false;
        engine::Ref<engine::SceneObject> startAnimationObject;
        bool isSlideLevel = false;
        engine::Ref<engine::SceneObject> slideLevel;
        bool isCover = false;
        engine::Ref<engine::SceneObject> coverLevelObject;
        /// Opponent deaths do not count towards N (the objective is breaking or collecting).
        bool isObjectiveLevel = false;
        /// What N counts; picks the objective verb.
        StoryObjective objectiveKind = StoryObjective::Eliminate;
    };

    /// The fire and aim controls, shown and hidden together.
    struct ShootingCanvas {
        SOAK_RECORD(ShootingCanvas)
        std::vector<engine::Ref<engine::SceneObject>> shootingBtn;
    };

    /// One ground theme.
    struct GroundTexture {
        SOAK_RECORD(GroundTexture)
        /// 1-based theme id.
        int id = 0;
        /// Ground and pool-floor material.
        engine::AssetRef<engine::Material> mat;
        engine::AssetRef<engine::Material> skyBoxMaterial;
    };

    static inline engine::Ref<LevelManagerStory> Instance;

    /// Seconds between the level's ending and "level_complete" that the counter and objectives use.
    static constexpr float kCompleteDelay = 2.0f;
    static constexpr float kTimesUpDelay = 0.5f;

    // ---- Opening timeline ----
    engine::Ref<engine::SceneObject> newTimeLineObejct;
    std::vector<engine::Ref<engine::SceneObject>> newTimelineObjectsToDisable;
    engine::Ref<FadeUIImage> timelineFade;

    // ---- Mode flags ----
    bool isTeamMatch = false;
    /// Allows the control tutorials and the level help.
    bool hasTutorial = false;

    // ---- Levels ----
    std::vector<Levels> levels;
    Levels selectedLevel;

    // ---- Character ----
    std::vector<engine::AssetRef<engine::Sprite>> characterIconsImages;
    engine::Ref<engine::SceneObject> characterIcon;
    /// The playable characters; index = SelectedPlayerId - 1.
    std::vector<engine::Ref<engine::SceneObject>> player;
    engine::Ref<engine::SceneObject> playerCamera;

    // ---- Canvases ----
    ShootingCanvas shootingCanvas;
    engine::Ref<engine::SceneObject> slideCanvas;
    engine::Ref<engine::SceneObject> generalCanvas;
    engine::Ref<engine::SceneObject> levelHelpCanvas;
    engine::Ref<engine::SceneObject> controlHelpCanvas;
    engine::Ref<engine::SceneObject> blackOutImage;
    engine::Ref<engine::SceneObject> textureChangeScreen;
    engine::Ref<engine::SceneObject> hudMap;
    engine::Ref<engine::SceneObject> waterControls;
    engine::Ref<engine::SceneObject> skipHelpBtn;
    engine::Ref<engine::SceneObject> skipSlideBtn;
    engine::Ref<engine::SceneObject> fpsBtn;
    engine::Ref<engine::SceneObject> tpsBtn;

    // ---- Kill feedback ----
    engine::TemplateRef wowCanvas;
    std::vector<engine::AssetRef<engine::Sprite>> wowSprites;
    engine::Ref<engine::Text> appreciationText;
    engine::Ref<engine::AudioSource> kidSound;

    // ---- Counter texts ----
    engine::Ref<engine::Text> opponentsLeftText;
    engine::Ref<engine::Text> totalLevelOpponentsText;
    engine::Ref<engine::Text> eliminateText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> animatedCoinsText;

    // ---- Ground theme ----
    std::vector<engine::AssetRef<engine::Material>> groundMaterial;
    std::vector<engine::AssetRef<engine::Texture>> groundTextures;
    /// Chooser buttons; child 0 of each is its highlight.
    std::vector<engine::Ref<engine::SceneObject>> textureButtons;
    std::vector<GroundTexture> groundTexture;
    engine::Ref<engine::Renderer> ground;
    int index = 0;
    engine::Ref<engine::Renderer> waterGround;
    int waterGroundIndex = 0;

    // ---- Countdown ----
    bool isTimer = true;
    engine::Ref<engine::Text> timeText;

    // ---- Links ----
    engine::Ref<UIMangerStory> uiMangerStory;
    engine::Ref<engine::Camera> camera;
    engine::Ref<RewardInfoSpawner> rewardInfoSpawner;

    // ---- Developer settings ----
    bool isTestingLevel = false;
    int testingLevelId = 1;
    bool isTestingPlayer = false;
    /// 1-based, like SelectedPlayerId.
    int testingPlayerId = 1;

    // ---- Run-time state ----
    float timeRemaining = 10.0f;
    bool timerIsRunning = false;
    int _remainingLevelOpponents = 0;
    std::vector<std::string> _appreciationStrings{"good_shot", "excellent_shot", "great_shot", "fantastic_shot"};
    int groundIndex = 0;
    GroundTexture selectedGround;
    /// The level help is offered at most once per scene load.
    bool isPlayedLevelHelp = false;

    // ---- Queries ----
    /// Index of the first record with this id, or -1.
    int FindLevelByIndex(int id) const;
    /// Index of the first theme record with this id, or -1.
    int FindGroundIndexById(int id) const;
    /// testingLevelId when testing, else the selected level id.
    int LevelId() const;
    /// How the record begins.
    static StoryStartKind StartKindOf(const Levels& level);
    /// The countdown's text for t seconds left: "{mm}:{ss}" of t + 1.
    static std::string FormatTime(float seconds);
    /// The localisation key of the objective verb.
    static const char* ObjectiveVerbKey(StoryObjective kind);
    /// The level has ended (completed, failed or timed out); later events change nothing.
    bool LevelEnded() const { return levelEnded_; }
    /// Called by UIMangerStory when an ending is accepted: stops the countdown, freezes the counter and drops the
    /// tutorial and help screens still due.
    void MarkLevelEnded();
    engine::Camera* GetCurrentCamera() const;
    RewardInfoSpawner* GetRewardInfoSpawner() const;

    // ---- Hub handlers ----
    void OpponentDied();
    void GenerateWowText(engine::Transform* opponentPosition);

    // ---- Objectives ----
    void GlassBreak();
    void PickUpItem();
    void GenerateWowTextGlass(engine::Transform* objectPosition);

    // ---- Start kinds and hand-overs (scene, cut-scenes, timelines, slides) ----
    void PlayLevel();
    void EnableLevel();
    void PlaySlideLevel();
    void DisableSlideControls();
    void SetPlayerPosition();
    void SlideLevelEnable();
    void PlayerEnable();
    void PlayerDisable();
    void PlayerCameraEnable();
    void PlayerCameraDisable();
    void EnableSkipSlideBtn();
    void GeneralCanvasEnable();
    void PlaceHudOnPlayer();
    void CoverOpponentDied();
    void AddCoins(int coins);

    // ---- Tutorial hooks (StoryTutorialHooks.cpp) ----
    void ShootingControlHelpCanvasEnable();
    void LevelHelpCanvasEnable();
    void SlideControlHelpCanvasEnable();
    void SlideHelpCanvasCoins() {}
    /// The on-foot tutorial waits for a ground theme to be chosen.
    static bool TutorialWaitsOnGroundTheme();
    /// Moves the on-foot tutorial past its ground-theme step.
    static void AdvanceGroundThemeTutorial();

    // ---- Ground theme ----
    /// A chooser button: `buttonIndex` is 0-based, -1 re-applies the saved theme.
    void SetGroundTexture(int buttonIndex);
    void ChangeGroundTexture();
    void TextureScreenToggle();

    // ---- HUD buttons ----
    void FpsMode();
    void TpsMode();
    void ModeButtonDisable();
    void ModeButtonEnable();
    void EnableFogEffect();
    void DisableFogEffect();
    void WaterControlsEnable();
    void WaterControlsDisable();
    void SprintToggle(bool /*sprinting*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine StartLevel(int levelId);
    engine::Routine OpeningTimeline();
    engine::Routine ShowMarkersOneByOne();
    void TickCountdown();
    void ApplySavedGroundTheme();
    void ApplyGroundTheme(const GroundTexture& theme);
    void HideCanvases();
    /// The nav mesh baked again from the scene as it is now (the chosen level's root just switched on).
    void BakeLevelGround();
    /// The cover section's last cover, its player's death and its enemies' deaths report to this level.
    void ListenToCoverSection();
    void StopListeningToCoverSection();
    void ShowShootingControls(bool shown);
    void RefreshCounter();
    void LowerCounter();
    void ShowPraise();
    void SpawnWowSign(engine::Transform* at, bool raised);
    void EnableHudSystemOnPlayer();
    engine::SceneObject* SelectedCharacter() const;
    /// Starts the countdown where the level is first played.
    void StartCountdown();

    bool levelEnded_ = false;
    bool countdownStarted_ = false;
    bool slideHandedOver_ = false;
};

}  // namespace game
