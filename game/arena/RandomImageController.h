#pragma once
// RandomImageController: the opponent roulette of the team-selection screen. Every slot spins through random
// portraits of its pool each `time` seconds; after 6 or 7 s the friend slots freeze one by one every
// `stopTimeDiffEach` seconds (a frozen portrait leaves its pool and the slot's own overlay flashes white for 1 s),
// then the opponent slots. When the last opponent slot has frozen it saves "SelectedOpTeamAI" + id = 0 for every
// id of the starting opponent pool and 1 for each frozen opponent portrait (its name is the id), then enables Next.
//
// A slot whose pool is empty keeps its portrait instead of drawing; an opponent portrait whose name is not a
// number is logged and stores nothing.

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class RandomImageController final : public engine::Component {
    SOAK_COMPONENT(RandomImageController)
public:
    static inline engine::Ref<RandomImageController> Instance;

    std::vector<engine::AssetRef<engine::Sprite>> spritesFriend;
    /// Opponent portraits still available; each one's name is the decimal opponent id.
    std::vector<engine::AssetRef<engine::Sprite>> spritesEnemy;
    /// Friend slots still spinning (objects with an Image).
    std::vector<engine::Ref<engine::SceneObject>> imageObjectFriend;
    std::vector<engine::Ref<engine::SceneObject>> imageObjectEnemy;
    /// Seconds between two freezes.
    float stopTimeDiffEach = 1.0f;
    /// Flash overlays in slot order; an entry leaves its list when its flash has faded.
    std::vector<engine::Ref<engine::Image>> skipEffectFriend;
    std::vector<engine::Ref<engine::Image>> skipEffectEnemy;
    engine::Ref<engine::Image> player;
    /// Index = "SelectedPlayer".
    std::vector<engine::AssetRef<engine::Sprite>> playersIcons;
    engine::Ref<engine::SceneObject> nextButton;
    /// Spin tick, seconds.
    float time = 0.2f;
    /// Every opponent slot; never shortened.
    std::vector<engine::Ref<engine::SceneObject>> defaultImageObjectEnemy;
    int defaultEnemyImageCount = 0;

    void SetPlayerIcon();
    void StartRandomizing();
    void StopFriend();
    void StopEnemy();
    void RandomizingImage();
    void NextEnable();
    void ResetValues();
    void EnableNextButtonInteractable();
    void DisableNextButtonInteractable();
    void BackBtn();

    /// Seconds left before the friend row starts to freeze.
    float TimeToStop() const { return _timeToStop; }
    bool IsSpinning() const { return _startRandoming; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    engine::Routine StopRoutineFriend();
    engine::Routine StopRoutineEnemy();
    engine::Routine SkipFade(engine::Ref<engine::Image> overlay, std::vector<engine::Ref<engine::Image>>* list);
    /// Freezes the first spinning slot of a row; false when none is left.
    bool FreezeNext(std::vector<engine::Ref<engine::SceneObject>>& slots,
                    std::vector<engine::AssetRef<engine::Sprite>>& pool,
                    std::vector<engine::Ref<engine::Image>>& pendingOverlays,
                    std::vector<engine::Ref<engine::Image>>& overlays);
    void SetNextInteractable(bool interactable);

    float _timePassed = 0.0f;
    int val = 0;
    float _timeToStop = 0.0f;
    bool _isStopFriend = false;
    bool _startRandoming = false;
    // The overlays of the slots still spinning, kept in step with the slot lists so a frozen slot flashes its own.
    std::vector<engine::Ref<engine::Image>> pendingFriendOverlays_;
    std::vector<engine::Ref<engine::Image>> pendingEnemyOverlays_;
};

}  // namespace game
