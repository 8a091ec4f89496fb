/*
 * Runs one older story level from the stored selection to its completion. Waking fills the coin
 * text, icon and hand texture; starting picks the character, copies the level entry and places the
 * player, then goes straight to the gameplay set-up or shows an intro object first. InitLevel arms
 * the opponent counter, the control set and the countdown, and depends on the start having
 * accepted a level. Kills, broken glass and pick-ups then pass through Score and CountDown, which
 * share one remaining count and schedule the completion at zero. Jeep and slide changes swap
 * canvases, cameras and player objects and carry the HUD markers along.
 */
#include "game/story/older/GameManager.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/HudMarker.h"
#include "engine/packages/HudMarkerSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Coins.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneShortcuts.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/controls_help.h"
#include "game/story/older/GameplaySceneButtonsHandler.h"
#include "game/story/older/HelpManager.h"
#include "game/story/older/RFPSObject.h"
#include "game/story/older/StartingPoseAnimHandler.h"
#include "game/story/older/Timer.h"

namespace game {

namespace {

constexpr float kDeactivatePlayerDelay = 1.0f;
constexpr float kLevelHelpDelay = 2.2f;
constexpr float kGiveAwayGunsDelay = 0.5f;
// Shared by the jeep help, the slide help and the help shown after SetPLayerOnslide, so a change
// here moves all three.
constexpr float kControlsHelpDelay = 1.5f;
constexpr float kRfpsCameraOffDelay = 1.0f;
constexpr float kSecondWaveDelay = 1.5f;
constexpr float kKillCompletionDelay = 2.5f;
constexpr float kObjectiveCompletionDelay = 1.5f;
constexpr float kGrenadeCheckDelay = 2.0f;
constexpr float kPoseFarClipPlane = 0.23f;
constexpr float kHealthBarMax = 400.0f;
constexpr float kRadarRadius = 500.0f;
constexpr float kFogDensity = 0.01f;
constexpr float kWowSeconds = 7.0f;
/// "SelectedPlayer" values with their own hand texture (entries 1 to 3).
constexpr int kFirstOwnHandsPlayer = 5;
constexpr int kLastOwnHandsPlayer = 7;

SoundAndMusicController* Sound() {
    return SoundAndMusicController::Instance.Get();
}

void ShowHelpScreen(int index) {
    if (HelpManager* help = HelpManager::Instance.Get())
        help->ShowSpecificHelp(index);
    else
        engine::Log::Warning("GameManager: no HelpManager for help screen {}", index);
}

/// The first camera under `object`'s child `child` (and, with `grandchild`, that child's first child).
engine::Camera* CameraUnder(engine::SceneObject* object, bool grandchild) {
    // Only child 0 of the object is searched; an object without children gives null, which callers
    // either test or pass on as "no camera".
    if (!object || object->GetTransform().ChildCount() == 0) return nullptr;
    engine::Transform* holder = object->GetTransform().GetChild(0);
    // When the deeper level is asked for but does not exist, the result is null and there is no
    // fallback to the child itself.
    if (grandchild) holder = holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
    return holder ? holder->Object().GetComponentInChildren<engine::Camera>(true) : nullptr;
}

}  // namespace

// ---- Queries ----

bool GameManager::HasIntro(int level) {
    // True for levels 0, 2, 7 and 8. OnStart holds SetUpGameplay back for these, so adding a level
    // here also needs an intro object that OnStart shows for it.
    return level == kFirstIntroLevel || level == kFirstSlideIntroLevel || level == kGlassLevel ||
           level == kSecondSlideIntroLevel;
}

// Levels 6 and 7 lower the counter through pickupItems and galssBreak alone; opponents killed
// there still give score.
bool GameManager::CountsKills(int level) {
    return level != kCollectLevel && level != kGlassLevel;
}

const char* GameManager::ObjectiveKey(int level) {
    return level == kCollectLevel ? "collect" : "eliminate";
}

// ---- Lifecycle ----

void GameManager::OnWake() {
    Instance = this;
    SetText(coinsText, std::to_string(keys::Get(keys::TotalCoins)));
    // The icon and the hands follow the stored choice, as playerNo is not resolved until OnStart.
    const int player = keys::Get(keys::SelectedPlayer);
    if (CharcterIcon && player >= 0 && player < static_cast<int>(CharcterIconsImages.size()))
        CharcterIcon->sprite = CharcterIconsImages[player];
    int hands = 0;
    // Player 5 takes entry 1, player 6 entry 2 and player 7 entry 3; every other value stays on
    // the shared entry 0.
    if (player >= kFirstOwnHandsPlayer && player <= kLastOwnHandsPlayer) hands = player - kFirstOwnHandsPlayer + 1;
    // `hands` lies between 0 and 3, so only the upper bound needs a check; an empty texture list
    // leaves the material as it is.
    if (fpsHandMAterial && hands < static_cast<int>(fpsHandTextures.size())) {
        fpsHandMAterial->SetTexture("_MainTex", fpsHandTextures[hands].Get());
        fpsHandMAterial->SetTexture("_EmissionMap", fpsHandTextures[hands].Get());
    }
}

void GameManager::OnEnable() {
    // Without a hub at this moment nothing is subscribed, and it is not tried again until the
    // component is next enabled.
    if (StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get()) {
        hub->OnOpponentDied.Add(this, &GameManager::OpponentDied);
        hub->OnPlayDeathVFX.Add(this, &GameManager::generateWowText);
    }
}

void GameManager::OnDisable() {
    // Mirrors OnEnable handler for handler; one added there must be removed here, or the hub would
    // keep reporting to a disabled manager.
    if (StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get()) {
        hub->OnOpponentDied.Remove(this, &GameManager::OpponentDied);
        hub->OnPlayDeathVFX.Remove(this, &GameManager::generateWowText);
    }
}

void GameManager::OnStart() {
    Show(blackOut, true);
    // -1 means "use the stored selection"; any other value already in the field wins over the
    // preference.
    if (playerNo == -1) playerNo = keys::Get(keys::SelectedPlayer);
    if (levelNo == -1) levelNo = keys::Get(keys::SelectedLevel);
    if (weaponNo == -1) weaponNo = keys::Get(keys::SelectedWeapon);
    ChoosePlayer();
    // Leaving here keeps hasLevel_ false, and InitLevel tests that before it touches the level
    // data. The character has been chosen by then, so a bad level number does not affect it.
    if (levelNo < 0 || levelNo >= static_cast<int>(levelsInfo.size())) {
        engine::Log::Error("GameManager: no older level {} (of {}); nothing is started", levelNo, levelsInfo.size());
        return;
    }
    hasLevel_ = true;
    // This is a copy, so later changes to `levelsInfo` do not reach the running level.
    selectedLevelInfo = levelsInfo[levelNo];
    SetText(eliminateText, Localized(ObjectiveKey(levelNo)));
    NavigationElements.clear();
    const LevelType type = selectedLevelInfo.levelType;
    // Slide levels and level 0 start with the pool triggers off; PlaceOnFootInPool or
    // SetPlayerAndGiveAwayGuns switches them on later.
    Show(poolTriggers, type != LevelType::SLIDE && levelNo != kFirstIntroLevel);
    Show(RCCJeep, false);
    Show(fpsPlayerObject, true);
    PlaceAtLevelStart();
    // Jeep and slide levels, and levels 0 and 7 whatever their type, lose the on-foot player after
    // a second. The call stays pending, so code that brings the player back early has to cancel
    // it, as OutOfJeep and PlaceOnFootInPool do.
    if (type != LevelType::RFPS || levelNo == kFirstIntroLevel || levelNo == kGlassLevel)
        Invoke(&GameManager::DeactivatePlayer, kDeactivatePlayerDelay);
    Show(LevelHelpCanvas, true);
    engine::Log::Info("GameManager: older level {} starts ({})", levelNo, engine::EnumName(type));
    // Without an intro the gameplay set-up runs at once. Otherwise the control canvases are hidden
    // and one intro object is shown: level 0 and level 7 have their own, levels 2 and 8 share the
    // slide one.
    if (!HasIntro(levelNo)) {
        SetUpGameplay();
        return;
    }
    for (const auto* canvas : {&RFPSCanvas, &RCCCanvas, &SlideCanvas, &GenericCanvas}) Show(*canvas, false);
    if (levelNo == kFirstIntroLevel)
        Show(GameStartAnim, true);
    else if (levelNo == kGlassLevel)
        Show(glassLevelAnimation, true);
    else
        Show(slideLevelAnimation, true);
}

void GameManager::ChoosePlayer() {
    // An index out of range and an empty slot are treated alike: selectedTPC stays unset and the
    // loop below still destroys the remaining models.
    if (playerNo < 0 || playerNo >= static_cast<int>(players.size()) || !players[playerNo]) {
        engine::Log::Warning("GameManager: no character {} to show", playerNo);
    } else {
        players[playerNo]->SetActive(true);
        selectedTPC = players[playerNo];
    }
    // The models that were not chosen are destroyed, not hidden, so the character cannot be
    // changed after this point.
    for (int i = 0; i < static_cast<int>(players.size()); ++i)
        if (i != playerNo && players[i]) engine::Destroy(*players[i]);
}

void GameManager::PlaceAtLevelStart() {
    const engine::Transform* start = selectedLevelInfo.playerPosition.Get();
    // A level without a start transform leaves the player where the scene put it.
    if (!start) return;
    // Slide levels place the on-foot player too; PlaceOnFootInPool uses the same start again after
    // the ride.
    engine::SceneObject* placed = selectedLevelInfo.levelType == LevelType::RCC ? RCCJeep.Get() : OnFootPlayer();
    if (placed) placed->GetTransform().SetPositionAndRotation(start->Position(), start->Rotation());
}

void GameManager::DeactivatePlayer() {
    SetRfpsObjectsActive(false);
}

void GameManager::SetRfpsObjectsActive(bool active) {
    // The search has to reach switched-off parts as well, or a call with true would find nothing
    // to bring back.
    for (RFPSObject* part : GetEngine().FindObjectsOfType<RFPSObject>(true)) part->Object().SetActive(active);
}

// ---- Gameplay set-up ----

void GameManager::SetUpGameplay() {
    engine::Log::Info("Setting up gameplay help : {}", engine::Time::TimeScale());
    // All three intro objects are hidden without asking which one ran, so the same path serves
    // levels with no intro.
    Show(GameStartAnim, false);
    Show(slideLevelAnimation, false);
    Show(glassLevelAnimation, false);
    // On level 8, while the pose cinematic is showing, the level help is scheduled only if
    // SlideLevelHelp is still 0, and the flag is set at once so that it happens a single time. In
    // every other case the help is scheduled on each run.
    if (levelNo == kSecondSlideIntroLevel && PoseCinematicShowing()) {
        if (keys::Get(keys::SlideLevelHelp) == 0) {
            keys::Set(keys::SlideLevelHelp, 1);
            Invoke(&GameManager::ShowLevelHelp, kLevelHelpDelay);
        }
    } else {
        Invoke(&GameManager::ShowLevelHelp, kLevelHelpDelay);
        engine::Log::Info("Showing help here");
    }
    Show(GenericCanvas, true);
    const LevelType type = selectedLevelInfo.levelType;
    // With no source object MoveHudTo collects nothing and hands over the current marker list,
    // which OnStart has emptied.
    if (type == LevelType::RCC)
        MoveHudTo(nullptr, RCCJeep.Get(), true);
    else
        MoveHudTo(nullptr, OnFootPlayer(), false);
    // Slide and jeep levels skip this block; their controls are switched on by InitLevel.
    if (type == LevelType::RFPS) {
        if (fpsPlayerObject)
            fpsPlayerObject->SetActive(true);
        else
            SetRfpsObjectsActive(true);
        // An intro hid the on-foot controls; nothing else brings them back on foot.
        Show(RFPSCanvas, true);
        Invoke(&GameManager::SetPlayerAndGiveAwayGuns, kGiveAwayGunsDelay);
    }
    Show(MapCanvas, true);
}

void GameManager::SetPlayerAndGiveAwayGuns() {
    // Switching the pool triggers on is the whole effect. SetUpGameplay delays it by half a second
    // for on-foot levels.
    Show(poolTriggers, true);
}

void GameManager::ShowLevelHelp() {
    // The controls help is closed first so that the two help displays do not overlap.
    if (ControlsHelpCanvas && ControlsHelpCanvas->ActiveSelf()) ControlsHelpCanvas->SetActive(false);
    // Level numbers double as help screen indices, so the slide help's index 10 must stay clear of
    // them.
    ShowHelpScreen(levelNo);
}

void GameManager::InitLevel() {
    if (!hasLevel_) {
        engine::Log::Warning("GameManager: no level to start");
        return;
    }
    // Has to be set before RefreshCounter, which prints it: a level with 12 opponents starts at
    // "12/12".
    remainingLevelOpponents = selectedLevelInfo.levelOpponentsCount;
    SetText(totalLevelOpponentsText, std::to_string(selectedLevelInfo.levelOpponentsCount));
    RefreshCounter();
    if (selectedLevelInfo.levelType == LevelType::SLIDE) SetSlideControls();
    if (selectedLevelInfo.levelType == LevelType::RCC) {
        // SetRccControls does not hide the on-foot player itself, so both of its callers do it
        // first.
        SetRfpsObjectsActive(false);  // the player sits in the jeep
        SetRccControls();
    }
    // Arms the second wave; CountDown ignores the threshold until this is set.
    if (levelNo == kSecondWaveLevel) newopponents = true;
    if (engine::SceneObject* parent = selectedLevelInfo.levelOpponents.Get()) DetachChildren(*parent);
    Show(selectedLevelInfo.LevelObject, true);
    // The assigned timer is preferred and the shared instance is the fallback; with neither, the
    // level runs without a countdown.
    if (Timer* countdown = timer ? timer.Get() : Timer::Instance.Get())
        countdown->StartTimer(selectedLevelInfo.levelTime);
}

void GameManager::DetachChildren(engine::SceneObject& parent) {
    // Runs from the last child to the first because detaching shortens the list. Counting up over
    // A, B, C would detach A, then find C at index 1 and skip B.
    for (int i = parent.GetTransform().ChildCount() - 1; i >= 0; --i)
        parent.GetTransform().GetChild(i)->SetParent(nullptr);
}

// ---- Control sets ----

void GameManager::SetRccControls() {
    if (keys::Get(keys::RccControlsHelp) == 0) {
        // Stored when the help is scheduled, not when it is shown, so later jeep rides do not
        // schedule it again.
        keys::Set(keys::RccControlsHelp, 1);
        Invoke(&GameManager::RCC_controls_help, kControlsHelpDelay);
    }
    Show(blackOut, true);
    Show(RFPSCanvas, false);
    Show(RCCCanvas, true);
    Show(RCCJeep, true);
    Show(RCCCamera, true);
    // The trigger and button for getting in go off while the one for getting out comes on;
    // OutOfJeep reverses the trigger and the exit button.
    Show(getInJeepTrigger, false);
    Show(outOfJeepButton, true);
    Show(getIntoJeepButton, false);
}

void GameManager::RCC_controls_help() {
    Show(ControlsHelpCanvas, true);
    if (controls_help* tutorial = controls_help::_instance.Get()) tutorial->rccControlsHelp();
}

void GameManager::SetSlideControls() {
    if (keys::Get(keys::SlideControlsHelp) == 0) {
        keys::Set(keys::SlideControlsHelp, 1);
        Invoke(&GameManager::SLIDE_controls_help, kControlsHelpDelay);
    }
    if (SoundAndMusicController* sound = Sound()) sound->playwater_slideSound();
    // The rider goes down in the on-foot player's place; it comes back in the pool (PlaceOnFootInPool).
    SetRfpsObjectsActive(false);
    Show(blackOut, true);
    // The on-foot camera is not in this list: it stays on for one more second until rfpscameraoff
    // runs.
    for (const auto* off : {&RFPSCanvas, &RCCCanvas, &MapCanvas, &RCCCamera}) Show(*off, false);
    for (const auto* on : {&SlideCanvas, &SlideCamera, &SlidePlayer, &Slidetrigger}) Show(*on, true);
    Invoke(&GameManager::rfpscameraoff, kRfpsCameraOffDelay);
}

void GameManager::SLIDE_controls_help() {
    Show(ControlsHelpCanvas, true);
    if (controls_help* tutorial = controls_help::_instance.Get()) tutorial->slideControlsHelp();
}

void GameManager::rfpscameraoff() {
    Show(RFPSCamera, false);
}

void GameManager::SetPLayerOnslide(engine::Transform* at) {
    // The player parts must be active again before the walk to the slide; SetSlideControls
    // switches them off once more for the ride.
    SetRfpsObjectsActive(true);
    if (fpsPlayer && at) fpsPlayer->SetPositionAndRotation(at->Position(), at->Rotation());
    if (RFPSCanvas) {
        engine::Transform& canvas = RFPSCanvas->GetTransform();
        // Every control is hidden first and then only child 0 is brought back, so the result does
        // not depend on what was visible before. ShowAllOnFootControls undoes this in the pool.
        for (int i = 0; i < canvas.ChildCount(); ++i) canvas.GetChild(i)->Object().SetActive(false);
        RFPSCanvas->SetActive(true);
        if (canvas.ChildCount() > 0) canvas.GetChild(0)->Object().SetActive(true);
    }
    Show(GenericCanvas, true);
    Show(joystick, true);
    // The help is skipped in one case only: level 8 with SlideLevelHelp already 1. Level 2 shows
    // it every time, and so does level 8 while the flag is 0.
    if (levelNo != kSecondSlideIntroLevel || keys::Get(keys::SlideLevelHelp) != 1)
        Invoke(&GameManager::slidePlayerHelp, kControlsHelpDelay);
}

void GameManager::ShowAllOnFootControls() {
    if (!RFPSCanvas) return;
    // The walk to the slide showed the joystick alone; the pool fight needs every control.
    engine::Transform& canvas = RFPSCanvas->GetTransform();
    for (int i = 0; i < canvas.ChildCount(); ++i) canvas.GetChild(i)->Object().SetActive(true);
    RFPSCanvas->SetActive(true);
}

void GameManager::slidePlayerHelp() {
    ShowHelpScreen(kSlideHelpScreen);
}

void GameManager::PlaceOnFootInPool() {
    Show(blackOut, true);
    Show(poolTriggers, true);
    if (SoundAndMusicController* sound = Sound()) sound->stopwater_slideSound();
    // SetSlideControls hid the map for the ride.
    Show(MapCanvas, true);
    // The rider is done: the on-foot player and its controls take over in the pool.
    CancelInvoke(&GameManager::DeactivatePlayer);
    Show(SlidePlayer, false);
    Show(SlideCanvas, false);
    Show(SlideCamera, false);
    // Restores the parts before the camera, controls and position are set, so the player is active
    // when it is moved to the level's start.
    SetRfpsObjectsActive(true);
    Show(RFPSCamera, true);
    ShowAllOnFootControls();
    if (engine::Transform* start = selectedLevelInfo.playerPosition.Get(); fpsPlayer && start)
        fpsPlayer->SetPositionAndRotation(start->Position(), start->Rotation());
    MoveHudTo(nullptr, OnFootPlayer(), false);
}

// ---- Jeep ----

void GameManager::GetInJeep() {
    PlayClick();
    SetRfpsObjectsActive(false);
    SetRccControls();
    // The marker list is taken from the on-foot player's system before that system is destroyed,
    // then given to a new one on the jeep.
    MoveHudTo(OnFootPlayer(), RCCJeep.Get(), true);
}

void GameManager::OutOfJeep() {
    PlayClick();
    // Left within the first second: the start's pending switch-off must not take the player away again.
    CancelInvoke(&GameManager::DeactivatePlayer);
    // The parked jeep shows its chassis and body, while the driver and hands used for driving
    // disappear.
    Show(jeepChassis, true);
    Show(carBody, true);
    Show(jeepDriver, false);
    Show(handsControl, false);
    SetRfpsObjectsActive(true);
    Show(RCCCanvas, false);
    Show(RCCCamera, false);
    Show(RFPSCamera, true);
    Show(RFPSCanvas, true);
    // If either transform is missing, the player reappears where it last stood instead of beside
    // the jeep.
    if (fpsPlayer && outOfJeepPos)
        fpsPlayer->SetPositionAndRotation(outOfJeepPos->Position(), outOfJeepPos->Rotation());
    MoveHudTo(RCCJeep.Get(), OnFootPlayer(), false);
    Show(poolTriggers, true);
    Show(outOfJeepButton, false);
    Show(getInJeepTrigger, true);
}

engine::SceneObject* GameManager::OnFootPlayer() const {
    return fpsPlayer ? &fpsPlayer->Object() : nullptr;
}

void GameManager::MoveHudTo(engine::SceneObject* from, engine::SceneObject* to, bool toJeep) {
    if (from) {
        if (auto* system = from->GetComponent<engine::HudMarkerSystem>()) {
            // The old list is replaced only when the source really has a marker system; otherwise
            // the markers from the previous move are kept and reused.
            NavigationElements.clear();
            for (engine::HudMarker* marker : system->Elements()) NavigationElements.emplace_back(marker);
            engine::Destroy(*system);
        }
    }
    // A target that already has a marker system keeps it untouched, including its camera and
    // elements, so repeated calls do not stack systems.
    if (!to || to->GetComponent<engine::HudMarkerSystem>()) return;
    auto* system = to->AddComponent<engine::HudMarkerSystem>();
    system->useMinimap = false;
    system->useCompassBar = false;
    system->radarRadius = kRadarRadius;
    system->playerController = &to->GetTransform();
    std::vector<engine::HudMarker*> markers;
    // Markers that no longer exist by the time of the move are dropped here.
    for (const auto& marker : NavigationElements)
        if (marker) markers.push_back(marker.Get());
    system->SetElements(markers);
    // The jeep's camera sits one level deeper in its rig than the on-foot one, hence the different
    // search depth.
    system->playerCamera = toJeep ? CameraUnder(RCCCamera.Get(), true) : CameraUnder(RFPSCamera.Get(), false);
}

// ---- Counters and scoring ----

void GameManager::RefreshCounter() {
    // Opponents left over the total: after 3 of 10 kills the text reads "7/10".
    SetText(opponentsLeftText, fmt::format("{}/{}", remainingLevelOpponents, selectedLevelInfo.levelOpponentsCount));
}

void GameManager::ShowPraise() {
    if (apprecication_strings.empty() || !appriciation_text) return;
    // The list size is passed as the upper bound, so this relies on Range leaving that bound out.
    const int pick = engine::Random::Range(0, static_cast<int>(apprecication_strings.size()));
    // The "+500" is plain text and does not follow kScorePerKill; change both together.
    appriciation_text->text = "<color=#FB8D0F> " + Localized(apprecication_strings[pick]) + "</color> \n+500";
    appriciation_text->Object().SetActive(true);
}

bool GameManager::Score() {
    // The stored total stays untouched once the level is won or failed, and callers use the false
    // result to leave the counter alone as well.
    if (LevelEnded()) return false;
    keys::Set(keys::TotalScore, keys::Get(keys::TotalScore) + kScorePerKill);
    return true;
}

void GameManager::CountDown(float completionDelay) {
    // Stops extra events after zero from going negative or scheduling the completion a second
    // time.
    if (remainingLevelOpponents <= 0) return;
    --remainingLevelOpponents;
    RefreshCounter();
    // With 10 opponents, the sixth kill leaves 4 and calls the wave. The count passes 4 only once,
    // and a level starting with 4 or fewer never calls it.
    if (levelNo == kSecondWaveLevel && remainingLevelOpponents == kSecondWaveAt && newopponents)
        Invoke(&GameManager::renewOpponents, kSecondWaveDelay);
    if (remainingLevelOpponents <= 0) Invoke(&GameManager::ShowLevelComplete, completionDelay);
}

void GameManager::OpponentDied() {
    ShowPraise();
    // The order matters: Score runs first, so kills on levels 6 and 7 still earn points although
    // they do not lower the counter.
    if (!Score() || !CountsKills(levelNo)) return;
    CountDown(kKillCompletionDelay);
}

void GameManager::galssBreak() {
    ShowPraise();
    // Unlike OpponentDied this does not ask CountsKills, so a break lowers the counter on
    // whichever level it happens.
    if (Score()) CountDown(kObjectiveCompletionDelay);
}

void GameManager::pickupItems() {
    if (Score()) CountDown(kObjectiveCompletionDelay);
}

void GameManager::renewOpponents() {
    // The counter is not raised for the new wave, so levelOpponentsCount has to include these
    // opponents from the start.
    Show(secondWaveText, true);
    if (coverLevelExtraOpponents) {
        coverLevelExtraOpponents->SetActive(true);
        DetachChildren(*coverLevelExtraOpponents);
    }
    newopponents = false;
}

void GameManager::ShowLevelComplete() {
    if (GameplaySceneButtonsHandler* buttons = GameplaySceneButtonsHandler::Instance.Get())
        buttons->LevelCompleted();
    else
        engine::Log::Error("GameManager: the level is won but no GameplaySceneButtonsHandler ends it");
}

void GameManager::generateWowText(engine::Transform* at) {
    if (!at || wowCanvas.name.empty()) return;
    engine::SceneObject* sign = engine::Instantiate(wowCanvas, at->Position(), at->Rotation());
    if (!sign) return;
    engine::Transform& place = sign->GetTransform();
    // Turned after being placed, as the direction to the player depends on the sign's position.
    if (fpsPlayer) place.LookAt(*fpsPlayer);
    if (place.ChildCount() > 0) {
        engine::SceneObject& face = place.GetChild(0)->Object();
        if (auto* image = face.GetComponent<engine::Image>(); image && !wowSprites.empty())
            image->sprite = wowSprites[engine::Random::Range(0, static_cast<int>(wowSprites.size()))];
        if (auto* animator = face.GetComponent<engine::Animator>()) animator->SetTrigger("Die");
    }
    sign->SetActive(true);
    // Each sign removes itself after 7 seconds, so a series of kills does not pile them up.
    engine::Destroy(*sign, kWowSeconds);
}

void GameManager::AddCoins(int added) {
    // The running total comes back from the coin store and goes to the fixed text, while the
    // animated text shows just the gain, such as "+50".
    const int total = coins::Add(added);
    SetText(coinsText, std::to_string(total));
    SetText(animatedCoinsText, "+" + std::to_string(added));
    if (animatedCoinsText) animatedCoinsText->Object().SetActive(true);
}

void GameManager::FPSPlayerHealth(float health) {
    // The bar is full at 400, so a health of 100 fills a quarter of it.
    if (fpsPlayerHealth) fpsPlayerHealth->SetFillAmount(health / kHealthBarMax);
}

void GameManager::grenadeHelp() {
    keys::Set(keys::FirstTimeGrenadeHelp, 1);
    Show(ControlsHelpCanvas, true);
    if (controls_help* tutorial = controls_help::_instance.Get()) tutorial->Grenade_help();
}

void GameManager::grenadeEmpty() {
    // The two-second wait lets kills from the last grenade lower the counter before it is checked.
    Invoke(&GameManager::checkRemainingOpponents, kGrenadeCheckDelay);
}

void GameManager::checkRemainingOpponents() {
    // With nobody left, the completion is already scheduled, so the level must not be failed here.
    if (remainingLevelOpponents <= 0) return;
    if (GameplaySceneButtonsHandler* buttons = GameplaySceneButtonsHandler::Instance.Get()) buttons->LevelFailed();
}

// ---- Help and the pose cinematic ----

void GameManager::showStartPoseAnimation() {
    if (auto* camera = CameraUnder(RFPSCamera.Get(), false)) {
        // There is room for one saved value, so each call needs its hideStartPoseAnimation before
        // the next, or the shortened distance would be saved as the normal one.
        cameraFar = camera->farClipPlane;
        camera->farClipPlane = kPoseFarClipPlane;
    }
    StartPoseCinematic();
    // Pending level help would appear over the cinematic; hideStartPoseAnimation schedules it
    // again.
    CancelInvoke(&GameManager::ShowLevelHelp);
    engine::Log::Info("Cancel invoke for show level help");
}

void GameManager::hideStartPoseAnimation() {
    // A cameraFar of 0 means no distance was saved, and the camera is then left alone.
    if (auto* camera = CameraUnder(RFPSCamera.Get(), false); camera && cameraFar > 0.0f)
        camera->farClipPlane = cameraFar;
    Invoke(&GameManager::ShowLevelHelp, kLevelHelpDelay);
}

void GameManager::cancelHelpShow() {
    CancelInvoke(&GameManager::ShowLevelHelp);
}

void GameManager::RemoveHelp() {
    if (HelpManager* help = HelpManager::Instance.Get()) help->RemoveSpecificHelp(levelNo);
}

bool GameManager::PoseCinematicShowing() const {
    const StartingPoseAnimHandler* pose = StartingPoseAnimHandler::Instance.Get();
    // A scene without the pose handler counts as not showing, which sends SetUpGameplay down its
    // normal help path.
    return pose && pose->isShowingAnim;
}

void GameManager::StartPoseCinematic() {
    if (StartingPoseAnimHandler* pose = StartingPoseAnimHandler::Instance.Get())
        pose->startAnimation();
    else
        engine::Log::Warning("GameManager: no pose cinematic in the scene");
}

// ---- Ground theme ----

void GameManager::setGroundTexture(int index) {
    // -1 reapplies the stored theme without a click sound; any other index is taken as a button
    // press.
    if (index == -1)
        index = keys::Get(keys::GroundTexture);
    else
        PlayClick();
    // Checked before the index is stored, so a bad choice does not replace the saved theme.
    if (index < 0 || index >= static_cast<int>(groundTextures.size())) {
        engine::Log::Warning("GameManager: no ground theme {}", index);
        return;
    }
    keys::Set(keys::GroundTexture, index);
    MoveHighlightTo(index);
    for (const auto& material : groundMaterial) {
        if (!material) continue;
        material->SetTexture("_MainTex", groundTextures[index].Get());
        material->SetTexture("_EmissionMap", groundTextures[index].Get());
    }
    ApplyWeather(index);
    // While the tutorial waits on this choice, applying a theme toggles the texture screen and
    // moves the tutorial on, even when the index came from the stored value.
    if (LevelManagerStory::TutorialWaitsOnGroundTheme()) {
        if (GameplaySceneButtonsHandler* buttons = GameplaySceneButtonsHandler::Instance.Get())
            buttons->textureScreenToggle();
        LevelManagerStory::AdvanceGroundThemeTutorial();
    }
}

void GameManager::MoveHighlightTo(int index) {
    // Only the upper bound is tested, since setGroundTexture has already turned negative indices
    // away.
    if (index >= static_cast<int>(textureButtons.size()) || !textureButtons[index]) return;
    // The first button with a child is taken as the highlight's holder. If it sits under button 0
    // and index is 2, it moves to button 2, and the next call finds it there. This works as long
    // as the buttons have no other children.
    for (const auto& button : textureButtons) {
        if (!button || button->GetTransform().ChildCount() == 0) continue;
        button->GetTransform().GetChild(0)->SetParent(&textureButtons[index]->GetTransform(), false);
        return;
    }
}

void GameManager::ApplyWeather(int index) {
    // Theme 0 is the snowy one: snow objects on, no shadows, no fog and skybox 0. The other themes
    // get hard shadows and fog.
    const bool snowy = index == 0;
    for (const auto& flake : snow) Show(flake, snowy);
    if (Directional_light) Directional_light->shadows = snowy ? engine::LightShadows::None : engine::LightShadows::Hard;
    engine::RenderSettings::SetFog(!snowy);
    if (snowy) {
        if (!skyboxes.empty()) engine::RenderSettings::SetSkybox(skyboxes[0].Get());
        return;
    }
    // Entry 0 is reserved for snow, so at least two skyboxes are needed; with three, the pick is 1
    // or 2.
    if (skyboxes.size() > 1)
        engine::RenderSettings::SetSkybox(skyboxes[engine::Random::Range(1, static_cast<int>(skyboxes.size()))].Get());
    // Indexed by theme number, so entry 0 goes unused here; a theme without a colour keeps the fog
    // colour already set.
    if (index < static_cast<int>(fogColor.size())) engine::RenderSettings::SetFogColor(fogColor[index]);
    engine::RenderSettings::SetFogDensity(kFogDensity);
}

void GameManager::manageThemeBtn(bool shown) {
    Show(themeBtn, shown);
}

// The rules bar negative times and counts; InitLevel copies both without checking them again.
REFLECT_RECORD(LevelInfo,
               FIELDS(playerPosition, levelTime, levelType, levelOpponentsCount, levelOpponents, LevelObject),
               RULES(AtLeast(levelTime, 0.0f), AtLeast(levelOpponentsCount, 0)));

// levelNo, playerNo and weaponNo are listed, which lets content replace their -1 default, while
// running state such as remainingLevelOpponents is left out. Names must match the members exactly,
// odd spellings included, so renaming a member means editing this list too.
REFLECT_COMPONENT(
    GameManager,
    FIELDS(levelsInfo, skyboxes, Environment, GameStartAnim, slideLevelAnimation, glassLevelAnimation, RFPSCamera,
           fpsPlayer, fpsPlayerObject, fpsPlayerHealth, players, CharcterIconsImages, CharcterIcon, fpsHandTextures,
           fpsHandMAterial, RFPSCanvas, joystick, FireBtn, TPSBtn, waterUpDownBtn, touchPad, pickUpbtn, gernadeBtn,
           coverBtn, weaponChngebtn, runbtn, SlidePlayer, Slidetrigger, SlideCamera, SlideCanvas, RCCJeep, jeepDriver,
           jeepChassis, handsControl, carBody, RCCCanvas, RCCCamera, getInJeepTrigger, outOfJeepPos, outOfJeepButton,
           getIntoJeepButton, timer, poolTriggers, blackOut, Directional_light, GenericCanvas, MapCanvas,
           LevelHelpCanvas, ControlsHelpCanvas, secondWaveText, coverLevelExtraOpponents, snow, wowCanvas, wowSprites,
           appriciation_text, opponentsLeftText, totalLevelOpponentsText, coinsText, animatedCoinsText, eliminateText,
           groundMaterial, groundTextures, textureButtons, fogColor, themeBtn, levelNo, playerNo, weaponNo, coverShoot),
    OPERATIONS(SetUpGameplay, SetPLayerOnslide, SetPlayerAndGiveAwayGuns, SetRFPSControls, InitLevel, OutOfJeep,
               GetInJeep, setGroundTexture, manageThemeBtn, showStartPoseAnimation, hideStartPoseAnimation,
               cancelHelpShow, RemoveHelp, FPSPlayerHealth, grenadeHelp, grenadeEmpty, OpponentDied, galssBreak,
               pickupItems, generateWowText, AddCoins, ShowSelectedWeapon, RemoveAllTextsFromScreen, DeactivatePlayer,
               ShowLevelHelp, ShowLevelComplete, renewOpponents, RCC_controls_help, SLIDE_controls_help, rfpscameraoff,
               slidePlayerHelp, checkRemainingOpponents, PlaceOnFootInPool));

}  // namespace game
