#include "game/story/older/GameManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/older/Timer.h"

namespace game {

bool GameManager::HasIntro(int level) {
    return level == kFirstIntroLevel || level == kFirstSlideIntroLevel || level == kGlassLevel ||
           level == kSecondSlideIntroLevel;
}

bool GameManager::CountsKills(int level) {
    return level != kCollectLevel && level != kGlassLevel;
}

const char* GameManager::ObjectiveKey(int level) {
    return level == kCollectLevel ? "collect" : "eliminate";
}

void GameManager::OnWake() {
    Instance = this;
}

void GameManager::OnStart() {}

void GameManager::SetUpGameplay() {}
void GameManager::SetPLayerOnslide(engine::Transform* /*at*/) {}
void GameManager::SetPlayerAndGiveAwayGuns() {}
void GameManager::InitLevel() {}
void GameManager::OutOfJeep() {}
void GameManager::GetInJeep() {}
void GameManager::setGroundTexture(int /*index*/) {}
void GameManager::manageThemeBtn(bool /*shown*/) {}
void GameManager::showStartPoseAnimation() {}
void GameManager::hideStartPoseAnimation() {}
void GameManager::cancelHelpShow() {}
void GameManager::RemoveHelp() {}
void GameManager::FPSPlayerHealth(float /*health*/) {}
void GameManager::grenadeHelp() {}
void GameManager::grenadeEmpty() {}
void GameManager::OpponentDied() {}
void GameManager::galssBreak() {}
void GameManager::pickupItems() {}
void GameManager::generateWowText(engine::Transform* /*at*/) {}
void GameManager::AddCoins(int /*coins*/) {}
void GameManager::DeactivatePlayer() {}
void GameManager::ShowLevelHelp() {}
void GameManager::ShowLevelComplete() {}
void GameManager::renewOpponents() {}
void GameManager::RCC_controls_help() {}
void GameManager::SLIDE_controls_help() {}
void GameManager::rfpscameraoff() {}
void GameManager::slidePlayerHelp() {}
void GameManager::checkRemainingOpponents() {}

REFLECT_RECORD(LevelInfo,
               FIELDS(playerPosition, levelTime, levelType, levelOpponentsCount, levelOpponents, LevelObject),
               RULES(AtLeast(levelTime, 0.0f), AtLeast(levelOpponentsCount, 0)));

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
               slidePlayerHelp, checkRemainingOpponents));

}  // namespace game
