/*
 * Runs one story level from scene start to its ending. OnStart launches the StartLevel routine,
 * which picks the level record, waits for the opening timeline, then branches by start kind;
 * arena, slide and cut-scene levels reach the fight through EnableLevel, PlaySlideLevel or
 * DisableSlideControls. During play, deaths, breaks and pick-ups lower one shared counter while
 * OnUpdate runs the countdown. The endings themselves belong to UIMangerStory, and `levelEnded_`
 * freezes the counter afterwards. Ground themes and HUD buttons are independent of that flow.
 */
#include "game/story/LevelManagerStory.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/packages/HudMarker.h"
#include "engine/packages/HudMarkerSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cover/CoverStoryHooks.h"
#include "game/cover/RewardInfoSpawner.h"
#include "game/foundation/Coins.h"
#include "game/foundation/FadeUIImage.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneShortcuts.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "game/story/UIMangerStory.h"

namespace game {

namespace {

constexpr float kEnableLevelDelay = 0.01f;
constexpr float kGeneralCanvasDelay = 0.2f;
constexpr float kShootingHelpDelay = 1.5f;
// Shorter than the shooting help's delay, so when both are scheduled together the level help is
// due first, at 0.8 s against 1.5 s.
constexpr float kLevelHelpDelay = 0.8f;
constexpr float kLevelHelpDelayTesting = 0.5f;
constexpr float kPlaceHudDelay = 1.0f;
// Together with `kTimelineFadeSeconds` this makes the opening last ten seconds before the level is
// shown.
constexpr float kTimelineSeconds = 9.0f;
constexpr float kTimelineFadeSpeed = 1.5f;
constexpr float kTimelineFadeDelay = 0.6f;
constexpr float kTimelineFadeSeconds = 1.0f;
constexpr float kMarkerInterval = 1.0f;
constexpr float kWowRaise = 0.5f;
constexpr float kWowSeconds = 7.0f;

// Switches the HudMarker component and leaves the marker object active, unlike Show, which acts on
// the whole object. Empty entries and objects without the component are skipped.
void SetMarkersEnabled(const std::vector<engine::Ref<engine::SceneObject>>& markers, bool enabled) {
    for (const auto& marker : markers) {
        if (!marker) continue;
        if (auto* element = marker->GetComponent<engine::HudMarker>()) element->SetEnabled(enabled);
    }
}

}  // namespace

// ---- Queries ----

int LevelManagerStory::FindLevelByIndex(int id) const {
    // Returns a position in `levels`, not an id. If two records share an id, the first wins.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (levels[i].id == id) return i;
    return -1;
}

int LevelManagerStory::FindGroundIndexById(int id) const {
    for (int i = 0; i < static_cast<int>(groundTexture.size()); ++i)
        if (groundTexture[i].id == id) return i;
    return -1;
}

int LevelManagerStory::LevelId() const {
    return isTestingLevel ? testingLevelId : GameSettings::SelectedLevelId();
}

// The order of the tests is the priority when several flags are set: a slide level with a start
// animation gives StartCutScene, and StartLevel then looks at `isSlideLevel` again inside that
// case.
StoryStartKind LevelManagerStory::StartKindOf(const Levels& level) {
    if (level.hasIntroAnimation) return StoryStartKind::IntroCutScene;
    if (level.hasStartAnimation) return StoryStartKind::StartCutScene;
    if (level.isSlideLevel) return StoryStartKind::Slide;
    if (level.isCover) return StoryStartKind::Cover;
    return StoryStartKind::Arena;
}

std::string LevelManagerStory::FormatTime(float seconds) {
    // One second is added so that a started second is shown whole: 59.5 left reads 01:00 and 0.5
    // left reads 00:01. It also keeps the last tick, slightly below zero, at 00:00.
    const float shown = seconds + 1.0f;
    const int minutes = static_cast<int>(std::floor(shown / 60.0f));
    const int wholeSeconds = static_cast<int>(std::floor(std::fmod(shown, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, wholeSeconds);
}

const char* LevelManagerStory::ObjectiveVerbKey(StoryObjective kind) {
    switch (kind) {
        case StoryObjective::Collect: return "collect";
        case StoryObjective::Break: return "break";
        // Eliminate leaves the switch and shares the final return with any value outside the enum.
        case StoryObjective::Eliminate: break;
    }
    return "eliminate";
}

void LevelManagerStory::MarkLevelEnded() {
    // This flag stops LowerCounter, OpponentDied and StartCountdown from acting, so late deaths
    // can't change the result on screen.
    levelEnded_ = true;
    timerIsRunning = false;
    // A tutorial or help screen opening now would freeze time over the ending's dialogue.
    CancelInvoke(&LevelManagerStory::ShootingControlHelpCanvasEnable);
    CancelInvoke(&LevelManagerStory::LevelHelpCanvasEnable);
}

engine::Camera* LevelManagerStory::GetCurrentCamera() const {
    return camera.Get();
}

RewardInfoSpawner* LevelManagerStory::GetRewardInfoSpawner() const {
    return rewardInfoSpawner.Get();
}

engine::SceneObject* LevelManagerStory::SelectedCharacter() const {
    const int slot = (isTestingPlayer ? testingPlayerId : GameSettings::SelectedPlayerId()) - 1;
    // Ids start at 1 and slots at 0, so id 1 is slot 0. An id outside the table or an empty slot
    // gives null, which callers must test.
    if (slot < 0 || slot >= static_cast<int>(player.size()) || !player[slot]) return nullptr;
    return player[slot].Get();
}

// ---- Lifecycle ----

void LevelManagerStory::OnEnable() {
    // These subscriptions are paired with the removals in OnDisable; a handler added here needs
    // its removal there.
    if (StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get()) {
        hub->OnOpponentDied.Add(this, &LevelManagerStory::OpponentDied);
        hub->OnPlayDeathVFX.Add(this, &LevelManagerStory::GenerateWowText);
    } else {
        engine::Log::Warning("LevelManagerStory on {}: no StoryGameplayEvents hub; opponent deaths will not count",
                             Object().Path());
    }
    if (!isTeamMatch) PlayerEnable();
}

void LevelManagerStory::OnDisable() {
    // Done before the hub test, because the cover hooks must be cleared even when there is no hub
    // to unsubscribe from.
    StopListeningToCoverSection();
    StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get();
    if (!hub) return;
    hub->OnOpponentDied.Remove(this, &LevelManagerStory::OpponentDied);
    hub->OnPlayDeathVFX.Remove(this, &LevelManagerStory::GenerateWowText);
}

void LevelManagerStory::OnStart() {
    // A team match leaves before `Instance` is set, so code that reaches this controller through
    // `Instance` doesn't get it from here.
    if (isTeamMatch) return;
    ApplySavedGroundTheme();
    Instance = this;
    // Canvases are hidden before the routine starts, since its branches show the ones they need
    // and a later hide would undo that.
    HideCanvases();
    StartRoutine(StartLevel(LevelId()));
}

void LevelManagerStory::OnUpdate() {
    // The countdown needs a timed level scene, no team match and a running timer; the last is
    // raised only by StartCountdown.
    if (isTimer && !isTeamMatch && timerIsRunning) TickCountdown();
}

void LevelManagerStory::HideCanvases() {
    Show(hudMap, false);
    ShowShootingControls(false);
    Show(slideCanvas, false);
    Show(generalCanvas, false);
}

void LevelManagerStory::ShowShootingControls(bool shown) {
    for (const auto& control : shootingCanvas.shootingBtn) Show(control, shown);
}

// ---- Start ----

engine::Routine LevelManagerStory::StartLevel(int levelId) {
    // Every level is switched off first so that only the chosen one is active when its ground is
    // baked.
    for (const auto& level : levels) Show(level.associatedObject, false);
    const int found = FindLevelByIndex(levelId);
    if (found < 0) {
        engine::Log::Error("LevelManagerStory: no story level with id {}; nothing is started", levelId);
        co_return;
    }
    // This is a copy of the record: later code reads either it or a fresh lookup in `levels`, and
    // changing one does not change the other.
    selectedLevel = levels[found];
    // Armed now, running from the moment the level is played (StartCountdown).
    timeRemaining = selectedLevel.time;
    timerIsRunning = false;
    if (characterIcon) {
        // This pref is used directly as a 0-based index, unlike SelectedPlayerId, which is lowered
        // by one before use.
        const int portrait = keys::Get(keys::SelectedPlayer);
        auto* image = characterIcon->GetComponent<engine::Image>();
        if (image && portrait >= 0 && portrait < static_cast<int>(characterIconsImages.size()))
            image->sprite = characterIconsImages[portrait];
        else
            engine::Log::Warning("LevelManagerStory: no portrait {} for the character icon", portrait);
    }
    // The counter starts at the record's count for every objective, so for collect and break
    // levels it stands for items or props.
    _remainingLevelOpponents = selectedLevel.opponentsCount;
    SetText(totalLevelOpponentsText, std::to_string(selectedLevel.opponentsCount));
    RefreshCounter();
    SetText(eliminateText, Localized(ObjectiveVerbKey(selectedLevel.objectiveKind)));
    // Markers stay off through the opening and are switched on by SetPlayerPosition when the fight
    // begins.
    if (selectedLevel.enableAgentsOnStart) SetMarkersEnabled(selectedLevel.agentsHudNavigation, false);

    // Everything above runs before the first wait, so the texts are ready while the timeline
    // plays; what follows runs at least one frame later.
    co_await OpeningTimeline();

    PlayerEnable();
    Show(selectedLevel.associatedObject, true);
    // The bake sees only active objects, so it has to follow the Show above.
    BakeLevelGround();
    engine::Log::Info("LevelManagerStory: level {} starts ({})", selectedLevel.id,
                      engine::EnumName(StartKindOf(selectedLevel)));
    switch (StartKindOf(selectedLevel)) {
        // No fight and no countdown begin in the two cut-scene cases; they wait for a later call
        // such as PlayLevel or PlaySlideLevel.
        case StoryStartKind::IntroCutScene:
            Show(selectedLevel.introAnimationObject, true);
            Show(playerCamera, false);
            break;
        case StoryStartKind::StartCutScene:
            // A slide level's cut scene plays with arena, characters, camera and markers hidden;
            // DisableSlideControls brings them back when the slide ends.
            if (selectedLevel.isSlideLevel) {
                for (const auto& marker : selectedLevel.agentsHudNavigation) Show(marker, false);
                Show(selectedLevel.associatedObject, false);
                for (const auto& character : player) Show(character, false);
                Show(playerCamera, false);
            }
            Show(selectedLevel.startAnimationObject, true);
            break;
        case StoryStartKind::Slide:
            // The arena was active for the bake above and is hidden only now, so its ground is
            // already baked when the slide hands over to it.
            Show(selectedLevel.associatedObject, false);
            PlaySlideLevel();
            break;
        case StoryStartKind::Cover:
            for (const auto& character : player) Show(character, false);
            Show(playerCamera, false);
            Show(selectedLevel.associatedObject, true);
            // The hooks are set before the section is activated, so that anything it reports on
            // waking already finds them.
            ListenToCoverSection();
            Show(selectedLevel.coverLevelObject, true);
            BakeLevelGround();  // the section's own ground
            Show(generalCanvas, true);
            StartCountdown();
            break;
        case StoryStartKind::Arena:
        case StoryStartKind::None: EnableLevel(); break;
    }
}

engine::Routine LevelManagerStory::OpeningTimeline() {
    // The opening plays once per saved game. Later starts still wait a frame, so the caller
    // resumes after a suspension in both cases.
    if (keys::Get(keys::NewTimeLinePlayed) == 1) {
        co_await engine::NextFrame();
        co_return;
    }
    for (const auto& object : newTimelineObjectsToDisable) Show(object, false);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    Show(newTimeLineObejct, true);
    co_await engine::Wait(kTimelineSeconds);
    if (FadeUIImage* fade = timelineFade.Get()) {
        fade->Object().SetActive(true);
        fade->FadeOut(kTimelineFadeSpeed, kTimelineFadeDelay);
    }
    co_await engine::Wait(kTimelineFadeSeconds);
    // Saved only after the whole timeline has run, so leaving the scene midway makes it play again
    // next time.
    keys::Set(keys::NewTimeLinePlayed, 1);
    engine::Prefs::Save();
    Show(newTimeLineObejct, false);
    for (const auto& object : newTimelineObjectsToDisable) Show(object, true);
}

void LevelManagerStory::StartCountdown() {
    // Several paths reach this, and `countdownStarted_` lets only the first one through. Without
    // it a repeated EnableLevel could restart a timer that had already run out.
    if (levelEnded_ || countdownStarted_) return;
    countdownStarted_ = true;
    timerIsRunning = true;
}

// Runs early from OnEnable, again after the opening, and once more at the slide's end, so it must
// stay repeatable: it places the character at the level's spot and activates it each time.
void LevelManagerStory::PlayerEnable() {
    const int levelId = isTestingPlayer ? testingLevelId : LevelId();
    const int found = FindLevelByIndex(levelId);
    const int slot = GameSettings::SelectedPlayerId() - 1;
    engine::SceneObject* character =
        (slot >= 0 && slot < static_cast<int>(player.size())) ? player[slot].Get() : nullptr;
    if (found >= 0 && character) {
        // The character is moved before it is activated, so it doesn't appear at its old place
        // first. A level without a spot leaves it where it stands.
        if (engine::Transform* spot = levels[found].playerPosition.Get())
            character->GetTransform().SetPositionAndRotation(spot->Position(), spot->Rotation());
        character->SetActive(true);
    } else if (found >= 0) {
        engine::Log::Warning("LevelManagerStory: no character {} to place", slot);
    }
    if (isTestingPlayer) return;
    if (found >= 0) engine::Log::Info("player--{}", slot);
    engine::Log::Info("playerMain--{}", slot);
}

void LevelManagerStory::PlayerDisable() {
    for (const auto& character : player) Show(character, false);
    Show(playerCamera, false);
    ShowShootingControls(false);
}

void LevelManagerStory::PlayerCameraEnable() {
    Show(playerCamera, true);
}

void LevelManagerStory::PlayerCameraDisable() {
    Show(playerCamera, false);
}

void LevelManagerStory::EnableSkipSlideBtn() {
    Show(skipSlideBtn, true);
}

void LevelManagerStory::PlayLevel() {
    Invoke(&LevelManagerStory::EnableLevel, kEnableLevelDelay);
}

void LevelManagerStory::EnableHudSystemOnPlayer() {
    engine::SceneObject* character = SelectedCharacter();
    if (!character) return;
    // Only switches on a marker system the character already has; PlaceHudOnPlayer adds one where
    // it is missing.
    if (auto* system = character->GetComponent<engine::HudMarkerSystem>()) system->SetEnabled(true);
}

void LevelManagerStory::EnableLevel() {
    Show(hudMap, true);
    EnableHudSystemOnPlayer();
    Invoke(&LevelManagerStory::GeneralCanvasEnable, kGeneralCanvasDelay);
    // The countdown starts here, 0.2 s before the general canvas appears.
    StartCountdown();
    SetPlayerPosition();
}

void LevelManagerStory::GeneralCanvasEnable() {
    Show(generalCanvas, true);
}

// Starts the fight: shows the opponents, markers and controls and schedules the help screens. It
// moves nobody; the placing is done by PlayerEnable.
void LevelManagerStory::SetPlayerPosition() {
    const int found = FindLevelByIndex(isTestingLevel ? testingLevelId : selectedLevel.id);
    if (found >= 0) {
        Show(levels[found].opponents, true);
        if (levels[found].enableAgentsOnStart) SetMarkersEnabled(selectedLevel.agentsHudNavigation, true);
    }
    ShowShootingControls(true);
    Invoke(&LevelManagerStory::ShootingControlHelpCanvasEnable, kShootingHelpDelay);
    // The flag allows the level help once per controller. Slide levels get only the shooting help
    // here.
    if (!isPlayedLevelHelp && !selectedLevel.isSlideLevel) {
        Invoke(&LevelManagerStory::LevelHelpCanvasEnable, isTestingLevel ? kLevelHelpDelayTesting : kLevelHelpDelay);
        isPlayedLevelHelp = true;
    }
    Invoke(&LevelManagerStory::PlaceHudOnPlayer, kPlaceHudDelay);
}

void LevelManagerStory::PlaySlideLevel() {
    Show(hudMap, true);
    EnableHudSystemOnPlayer();
    Show(generalCanvas, true);
    SlideLevelEnable();
    // The slide's control help is opened at once, while the fight's help screens are scheduled
    // with a delay.
    SlideControlHelpCanvasEnable();
    Show(playerCamera, false);
    // Time spent on the slide counts against the level's limit, since the later hand-over doesn't
    // reset the timer.
    StartCountdown();
}

void LevelManagerStory::SlideLevelEnable() {
    const int found = FindLevelByIndex(LevelId());
    if (found >= 0) Show(levels[found].slideLevel, true);
    Show(slideCanvas, true);
}

void LevelManagerStory::DisableSlideControls() {
    Show(playerCamera, true);
    const int found = FindLevelByIndex(LevelId());
    // The slide's end trigger and its skip button may both hand over: the fight begins once.
    if (found >= 0 && !slideHandedOver_) {
        // Raised before the hand-over work so that a second trigger takes the branch below and
        // returns, without a second set of opponents, help timers or markers.
        slideHandedOver_ = true;
        Show(blackOutImage, true);
        Show(levels[found].slideLevel, false);
        // The arena must be active again before the player is placed in it and the opponents are
        // shown.
        Show(selectedLevel.associatedObject, true);
        PlayerEnable();
        SetPlayerPosition();
        Show(slideCanvas, false);
    } else if (found >= 0) {
        engine::Log::Info("LevelManagerStory: the slide has already handed over");
        return;
    }
    StartRoutine(ShowMarkersOneByOne());
}

engine::Routine LevelManagerStory::ShowMarkersOneByOne() {
    // The routine sleeps between markers, so it walks its own copy; a change to `selectedLevel`
    // during a wait can't invalidate the loop.
    const std::vector<engine::Ref<engine::SceneObject>> markers = selectedLevel.agentsHudNavigation;
    for (const auto& marker : markers) {
        // The wait follows each marker, so the first appears at once and the third two seconds
        // later.
        Show(marker, true);
        co_await engine::Wait(kMarkerInterval);
    }
}

void LevelManagerStory::PlaceHudOnPlayer() {
    engine::SceneObject* tagged = GetEngine().FindWithTag("Player");
    if (!tagged) return;
    // An existing system is left with its own settings, which makes repeated calls from the mode
    // buttons harmless.
    if (tagged->GetComponent<engine::HudMarkerSystem>()) return;
    auto* system = tagged->AddComponent<engine::HudMarkerSystem>();
    system->useMinimap = false;
    system->useCompassBar = false;
    system->playerCamera = playerCamera ? playerCamera->GetComponent<engine::Camera>() : nullptr;
    system->playerController = &tagged->GetTransform();
}

// ---- Countdown ----

void LevelManagerStory::TickCountdown() {
    // With 0.01 left and a 0.016 frame the time drops to -0.006 and 00:00 is shown; the next
    // update takes the branch below and ends the level.
    if (timeRemaining > 0.0f) {
        timeRemaining -= engine::Time::DeltaTime();
        SetText(timeText, FormatTime(timeRemaining));
        return;
    }
    // Cleared before the ending is requested, so TimesUp is asked for once and not in every later
    // frame.
    timerIsRunning = false;
    // The reference set in the scene has priority and the shared instance is the fallback; the
    // other endings choose the same way.
    if (UIMangerStory* ui = uiMangerStory ? uiMangerStory.Get() : UIMangerStory::Instance.Get())
        ui->TimesUp(kTimesUpDelay);
    else
        engine::Log::Error("LevelManagerStory: time is up but no UIMangerStory ends the level");
}

// ---- Counter and kill feedback ----

void LevelManagerStory::RefreshCounter() {
    SetText(opponentsLeftText, fmt::format("{}/{}", _remainingLevelOpponents, selectedLevel.opponentsCount));
}

void LevelManagerStory::LowerCounter() {
    // Stopping at zero keeps extra kills or breaks from showing a negative count.
    if (levelEnded_ || _remainingLevelOpponents <= 0) return;
    --_remainingLevelOpponents;
    RefreshCounter();
}

void LevelManagerStory::ShowPraise() {
    if (_appreciationStrings.empty() || !appreciationText) return;
    // The pick is used directly as an index, so the upper bound passed here must be exclusive.
    const int pick = engine::Random::Range(0, static_cast<int>(_appreciationStrings.size()));
    // The +500 is only part of the text; coins are added through AddCoins.
    appreciationText->text = "<color=#FB8D0F> " + Localized(_appreciationStrings[pick]) + "</color> \n+500";
    appreciationText->Object().SetActive(true);
}

void LevelManagerStory::OpponentDied() {
    if (kidSound) kidSound->Play();
    // Sound and praise come before the tests, so kills in team matches, objective levels and after
    // the ending still get them.
    ShowPraise();
    if (isTeamMatch || selectedLevel.isObjectiveLevel || levelEnded_) return;
    // A level that starts with a count of 0 is never completed by a death; without this test the
    // check below would complete it on the first one.
    if (_remainingLevelOpponents <= 0) return;
    LowerCounter();
    // From 3 left, the first two deaths return here and the third asks for completion.
    if (_remainingLevelOpponents > 0) return;
    UIMangerStory* ui = uiMangerStory ? uiMangerStory.Get() : UIMangerStory::Instance.Get();
    if (ui)
        ui->LevelCompleted(kCompleteDelay);
    else
        engine::Log::Error("LevelManagerStory: every opponent is down but no UIMangerStory ends the level");
}

// Called after the level object is shown and again for the cover section; each call bakes whatever
// is active at that moment.
void LevelManagerStory::BakeLevelGround() {
    // The scene's surface bakes only what is active: the chosen level alone, so the fighters' navigation queries
    // search one level's ground, not all of them.
    engine::Scene* scene = Object().GetScene();
    engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
    // Without a scene or a navigation system the bake is skipped silently. A failed bake is only
    // logged and the level goes on.
    if (scene && navigation && !navigation->Rebake(*scene))
        engine::Log::Warning("LevelManagerStory: level {} has no walkable ground to bake", selectedLevel.id);
}

void LevelManagerStory::ListenToCoverSection() {
    // The hooks hold references, so a cover section outliving this scene's controller reaches nothing.
    const engine::Ref<LevelManagerStory> self = SelfRef<LevelManagerStory>();
    // The UI manager is looked up when an ending is reported, not when the hooks are set, so one
    // that registers later is still found.
    auto endings = [self]() -> UIMangerStory* {
        if (!self) return nullptr;
        return self->uiMangerStory ? self->uiMangerStory.Get() : UIMangerStory::Instance.Get();
    };
    CoverStoryHooks::levelCompleted = [endings](float delay) {
        if (UIMangerStory* ui = endings()) ui->LevelCompleted(delay);
    };
    CoverStoryHooks::levelFailed = [endings](float delay) {
        if (UIMangerStory* ui = endings()) ui->LevelFailed(delay);
    };
    CoverStoryHooks::opponentDied = [self] {
        if (self) self->CoverOpponentDied();
    };
}

void LevelManagerStory::StopListeningToCoverSection() {
    // Emptied hooks are null, so whoever calls them has to test them first.
    CoverStoryHooks::levelCompleted = nullptr;
    CoverStoryHooks::levelFailed = nullptr;
    CoverStoryHooks::opponentDied = nullptr;
}

// Lowers the counter without completing the level at zero: a cover section reports its own ending
// through `levelCompleted`.
void LevelManagerStory::CoverOpponentDied() {
    if (selectedLevel.isObjectiveLevel) return;
    LowerCounter();
}

// Completion at the last break is decided by BreakableController's own tally, so this touches only
// the praise and the counter.
void LevelManagerStory::GlassBreak() {
    ShowPraise();
    LowerCounter();
}

void LevelManagerStory::PickUpItem() {
    LowerCounter();
}

void LevelManagerStory::GenerateWowText(engine::Transform* opponentPosition) {
    SpawnWowSign(opponentPosition, true);
}

void LevelManagerStory::GenerateWowTextGlass(engine::Transform* objectPosition) {
    SpawnWowSign(objectPosition, false);
}

void LevelManagerStory::SpawnWowSign(engine::Transform* at, bool raised) {
    // A missing position or an unset template means no sign, and the kill or break itself is
    // unaffected.
    if (!at || wowCanvas.name.empty()) return;
    engine::SceneObject* sign = engine::Instantiate(wowCanvas, at->Position(), at->Rotation());
    if (!sign) return;
    engine::Transform& place = sign->GetTransform();
    // Raised before it is turned, so LookAt works from the final position. Signs for kills go up
    // by 0.5; those for smashed props stay at the prop's position.
    if (raised) place.SetPosition(place.Position() + engine::Vec3(0.0f, kWowRaise, 0.0f));
    if (engine::SceneObject* character = SelectedCharacter()) place.LookAt(character->GetTransform());
    // The picture sits on child 0 of the sign; if that child or its Image is missing, the
    // template's own look stays.
    if (!wowSprites.empty() && place.ChildCount() > 0) {
        if (auto* image = place.GetChild(0)->Object().GetComponent<engine::Image>())
            image->sprite = wowSprites[engine::Random::Range(0, static_cast<int>(wowSprites.size()))];
    }
    sign->SetActive(true);
    // The removal is scheduled at creation, so nothing else has to keep track of the sign.
    engine::Destroy(*sign, kWowSeconds);
}

void LevelManagerStory::AddCoins(int added) {
    // The total comes back from the coin store and not from the label, so the text can't drift
    // from the saved amount.
    const int total = coins::Add(added);
    SetText(coinsText, std::to_string(total));
    SetText(animatedCoinsText, "+" + std::to_string(added));
    if (animatedCoinsText) animatedCoinsText->Object().SetActive(true);
}

// ---- Ground theme ----

void LevelManagerStory::ApplySavedGroundTheme() {
    const int found = FindGroundIndexById(keys::Get(keys::GroundTexture));
    // A saved id with no matching theme leaves the scene's own ground and sky in place.
    if (found < 0) return;
    ApplyGroundTheme(groundTexture[found]);
}

void LevelManagerStory::ApplyGroundTheme(const GroundTexture& theme) {
    selectedGround = theme;
    if (waterGround) waterGround->SetSharedMaterialAt(waterGroundIndex, theme.mat.Get());
    if (ground) ground->SetSharedMaterialAt(index, theme.mat.Get());
    // A theme without a sky material keeps the current skybox instead of clearing it.
    if (theme.skyBoxMaterial.IsSet()) engine::RenderSettings::SetSkybox(theme.skyBoxMaterial.Get());
}

void LevelManagerStory::SetGroundTexture(int buttonIndex) {
    PlayClick();
    // The saved key is a 1-based theme id; button i shows theme i + 1.
    if (buttonIndex == -1) buttonIndex = keys::Get(keys::GroundTexture) - 1;
    // With a saved id of 3, -1 turns into button 2. A saved 0 gives -1 again and is rejected here,
    // before anything is stored.
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(textureButtons.size())) {
        engine::Log::Warning("LevelManagerStory: no ground theme button {}", buttonIndex);
        return;
    }
    keys::Set(keys::GroundTexture, buttonIndex + 1);
    // Every mark is cleared before the chosen one is lit, so exactly one can stay on whatever was
    // lit before.
    for (const auto& button : textureButtons) {
        if (button && button->GetTransform().ChildCount() > 0)
            button->GetTransform().GetChild(0)->Object().SetActive(false);
    }
    const auto& chosen = textureButtons[buttonIndex];
    if (chosen && chosen->GetTransform().ChildCount() > 0) chosen->GetTransform().GetChild(0)->Object().SetActive(true);
    if (buttonIndex < static_cast<int>(groundTextures.size())) {
        for (const auto& material : groundMaterial) {
            if (!material) continue;
            // The same texture goes into both slots, so the emission follows the new ground
            // instead of glowing with the old pattern.
            material->SetTexture("_MainTex", groundTextures[buttonIndex].Get());
            material->SetTexture("_EmissionMap", groundTextures[buttonIndex].Get());
        }
    }
    if (TutorialWaitsOnGroundTheme()) {
        TextureScreenToggle();
        AdvanceGroundThemeTutorial();
    }
}

void LevelManagerStory::ChangeGroundTexture() {
    PlayClick();
    int value = keys::Get(keys::GroundTexture);
    // The saved id is 1-based, so it is also the 0-based index of the next theme. With three
    // themes, 1 leads to 2, 2 to 3, and 3 wraps to 0 and so to id 1.
    if (value >= static_cast<int>(groundTexture.size()) || value < 0) value = 0;
    groundIndex = value + 1;
    const int found = FindGroundIndexById(groundIndex);
    // The cycle relies on theme ids running from 1 without gaps: at a missing id nothing is saved
    // or applied, and the next press tries the same id again.
    if (found >= 0) {
        keys::Set(keys::GroundTexture, groundIndex);
        ApplyGroundTheme(groundTexture[found]);
    }
    if (TutorialWaitsOnGroundTheme()) AdvanceGroundThemeTutorial();
}

void LevelManagerStory::TextureScreenToggle() {
    PlayClick();
    if (textureChangeScreen) textureChangeScreen->SetActive(!textureChangeScreen->ActiveSelf());
}

// ---- HUD buttons ----

void LevelManagerStory::FpsMode() {
    PlayClick();
    // Each mode button hides itself and shows the other, so one is visible at a time; the camera
    // isn't changed here.
    Show(fpsBtn, false);
    Show(tpsBtn, true);
    PlaceHudOnPlayer();
}

void LevelManagerStory::TpsMode() {
    PlayClick();
    Show(tpsBtn, false);
    Show(fpsBtn, true);
    PlaceHudOnPlayer();
}

void LevelManagerStory::ModeButtonDisable() {
    Show(fpsBtn, false);
    Show(tpsBtn, false);
}

void LevelManagerStory::ModeButtonEnable() {
    // Only this button is shown, which matches the state TpsMode leaves behind.
    Show(fpsBtn, true);
}

void LevelManagerStory::EnableFogEffect() {
    engine::RenderSettings::SetFog(true);
}

void LevelManagerStory::DisableFogEffect() {
    engine::RenderSettings::SetFog(false);
}

void LevelManagerStory::WaterControlsEnable() {
    Show(waterControls, true);
}

void LevelManagerStory::WaterControlsDisable() {
    Show(waterControls, false);
}

// Ids start at 1 because themes and levels are chosen by 1-based saved values, and a count of 0 is
// allowed.
REFLECT_RECORD(LevelManagerStory::Levels,
               FIELDS(name, id, associatedObject, opponents, playerPosition, opponentsCount, time, enableAgentsOnStart,
                      agentsHudNavigation, hasIntroAnimation, introAnimationObject, hasStartAnimation,
                      startAnimationObject, isSlideLevel, slideLevel, isCover, coverLevelObject, isObjectiveLevel,
                      objectiveKind),
               RULES(AtLeast(id, 1), AtLeast(opponentsCount, 0), AtLeast(time, 0.0f)));
REFLECT_RECORD(LevelManagerStory::ShootingCanvas, FIELDS(shootingBtn));
REFLECT_RECORD(LevelManagerStory::GroundTexture, FIELDS(id, mat, skyBoxMaterial), RULES(AtLeast(id, 1)));

// The listed names are what scene data and bound events refer to, so renaming a field or operation
// here breaks those references even where the code still builds.
REFLECT_COMPONENT(
    LevelManagerStory,
    FIELDS(newTimeLineObejct, newTimelineObjectsToDisable, timelineFade, isTeamMatch, hasTutorial, levels,
           characterIconsImages, characterIcon, player, playerCamera, shootingCanvas, slideCanvas, generalCanvas,
           levelHelpCanvas, controlHelpCanvas, blackOutImage, textureChangeScreen, hudMap, waterControls, skipHelpBtn,
           skipSlideBtn, fpsBtn, tpsBtn, wowCanvas, wowSprites, appreciationText, kidSound, opponentsLeftText,
           totalLevelOpponentsText, eliminateText, coinsText, animatedCoinsText, groundMaterial, groundTextures,
           textureButtons, groundTexture, ground, index, waterGround, waterGroundIndex, isTimer, timeText,
           uiMangerStory, camera, rewardInfoSpawner, isTestingLevel, testingLevelId, isTestingPlayer, testingPlayerId,
           timeRemaining),
    RULES(AtLeast(index, 0), AtLeast(waterGroundIndex, 0), AtLeast(testingLevelId, 1), AtLeast(testingPlayerId, 1)),
    OPERATIONS(OpponentDied, GenerateWowText, GlassBreak, PickUpItem, GenerateWowTextGlass, PlayLevel, EnableLevel,
               PlaySlideLevel, DisableSlideControls, SetPlayerPosition, SlideLevelEnable, PlayerEnable, PlayerDisable,
               PlayerCameraEnable, PlayerCameraDisable, EnableSkipSlideBtn, GeneralCanvasEnable, PlaceHudOnPlayer,
               CoverOpponentDied, AddCoins, ShootingControlHelpCanvasEnable, LevelHelpCanvasEnable,
               SlideControlHelpCanvasEnable, SlideHelpCanvasCoins, SetGroundTexture, ChangeGroundTexture,
               TextureScreenToggle, FpsMode, TpsMode, ModeButtonDisable, ModeButtonEnable, EnableFogEffect,
               DisableFogEffect, WaterControlsEnable, WaterControlsDisable, SprintToggle));

}  // namespace game
