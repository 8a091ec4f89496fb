/*
 * Turns an aimed-at id and a button press into collected items. SetItemId arms a press and
 * PickUpItemsButton spends it, so a further press collects nothing until an id is set again. The
 * running count is compared with the total after the whole list has been walked, and reaching it
 * asks the story UI to end the level.
 */
#include "game/story/PickUpItems.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/UIMangerStory.h"

namespace game {

void PickUpItems::OnStart() {
    Instance = this;
    for (const auto& record : items)
        if (record.item) record.item->SetActive(true);
}

void PickUpItems::SetItemId(int id) {
    _itemId = id;
    _isSetId = true;
}

void PickUpItems::ResetItemId() {
    // _itemId keeps its old value; the flag alone decides whether a press may use it.
    _isSetId = false;
}

void PickUpItems::PickUpItemsButton() {
    if (SoundAndMusicController* sound = SoundAndMusicController::Instance.Get()) sound->PlayCoinPickSound();
    if (!_isSetId) {
        engine::Log::Info("PickUpItems: nothing is aimed at; the press collects nothing");
        return;
    }
    _isSetId = false;
    int collected = 0;
    // Records may share an id: two active items with id 3 are both collected by one press, and the
    // counter rises by 2.
    for (const auto& record : items) {
        if (record.id != _itemId || !record.item || !record.item->ActiveSelf()) continue;
        record.item->SetActive(false);
        engine::Transform& place = record.item->GetTransform();
        if (!particle.name.empty()) engine::Instantiate(particle, place.Position(), place.Rotation());
        ++_itemsCounter;
        ++collected;
        if (LevelManagerStory* level = LevelManagerStory::Instance.Get()) level->PickUpItem();
    }
    // A press that collected nothing stops here even if the total was reached earlier, so it does
    // not ask for the ending again.
    if (collected == 0 || _itemsCounter < totalItems) return;
    if (UIMangerStory* ui = UIMangerStory::Instance.Get())
        ui->LevelCompleted(LevelManagerStory::kCompleteDelay);
    else
        engine::Log::Error("PickUpItems on {}: every item is collected but no UIMangerStory ends the level",
                           Object().Path());
}

REFLECT_RECORD(PickUpItems::Items, FIELDS(id, item));
REFLECT_COMPONENT(PickUpItems, FIELDS(items, totalItems, particle), RULES(AtLeast(totalItems, 1)),
                  OPERATIONS(PickUpItemsButton, SetItemId, ResetItemId));

}  // namespace game
