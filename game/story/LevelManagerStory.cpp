#include "game/story/LevelManagerStory.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "game/cover/RewardInfoSpawner.h"
#include "game/foundation/FadeUIImage.h"
#include "game/story/UIMangerStory.h"

namespace game {

int LevelManagerStory::FindLevelByIndex(int id) const {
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
    return testingLevelId;
}
StoryStartKind LevelManagerStory::StartKindOf(const Levels&) {
    return StoryStartKind::Arena;
}
std::string LevelManagerStory::FormatTime(float) {
    return "00:00";
}
const char* LevelManagerStory::ObjectiveVerbKey(StoryObjective) {
    return "eliminate";
}
void LevelManagerStory::MarkLevelEnded() {
    levelEnded_ = true;
    timerIsRunning = false;
}
engine::Camera* LevelManagerStory::GetCurrentCamera() const {
    return camera.Get();
}
RewardInfoSpawner* LevelManagerStory::GetRewardInfoSpawner() const {
    return rewardInfoSpawner.Get();
}
void LevelManagerStory::OpponentDied() {}
void LevelManagerStory::GenerateWowText(engine::Transform*) {}
void LevelManagerStory::GlassBreak() {}
void LevelManagerStory::PickUpItem() {}
void LevelManagerStory::GenerateWowTextGlass(engine::Transform*) {}
void LevelManagerStory::PlayLevel() {}
void LevelManagerStory::EnableLevel() {}
void LevelManagerStory::PlaySlideLevel() {}
void LevelManagerStory::DisableSlideControls() {}
void LevelManagerStory::SetPlayerPosition() {}
void LevelManagerStory::SlideLevelEnable() {}
void LevelManagerStory::PlayerEnable() {}
void LevelManagerStory::PlayerDisable() {}
void LevelManagerStory::PlayerCameraEnable() {}
void LevelManagerStory::PlayerCameraDisable() {}
void LevelManagerStory::EnableSkipSlideBtn() {}
void LevelManagerStory::GeneralCanvasEnable() {}
void LevelManagerStory::PlaceHudOnPlayer() {}
void LevelManagerStory::CoverOpponentDied() {}
void LevelManagerStory::AddCoins(int) {}
void LevelManagerStory::SetGroundTexture(int) {}
void LevelManagerStory::ChangeGroundTexture() {}
void LevelManagerStory::TextureScreenToggle() {}
void LevelManagerStory::FpsMode() {}
void LevelManagerStory::TpsMode() {}
void LevelManagerStory::ModeButtonDisable() {}
void LevelManagerStory::ModeButtonEnable() {}
void LevelManagerStory::EnableFogEffect() {}
void LevelManagerStory::DisableFogEffect() {}
void LevelManagerStory::WaterControlsEnable() {}
void LevelManagerStory::WaterControlsDisable() {}
void LevelManagerStory::OnEnable() {}
void LevelManagerStory::OnDisable() {}
void LevelManagerStory::OnStart() {
    Instance = this;
}
void LevelManagerStory::OnUpdate() {}

REFLECT_RECORD(LevelManagerStory::Levels,
               FIELDS(name, id, associatedObject, opponents, playerPosition, opponentsCount, time, enableAgentsOnStart,
                      agentsHudNavigation, hasIntroAnimation, introAnimationObject, hasStartAnimation,
                      startAnimationObject, isSlideLevel, slideLevel, isCover, coverLevelObject, isObjectiveLevel,
                      objectiveKind),
               RULES(AtLeast(id, 1), AtLeast(opponentsCount, 0), AtLeast(time, 0.0f)));
REFLECT_RECORD(LevelManagerStory::ShootingCanvas, FIELDS(shootingBtn));
REFLECT_RECORD(LevelManagerStory::GroundTexture, FIELDS(id, mat, skyBoxMaterial), RULES(AtLeast(id, 1)));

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
