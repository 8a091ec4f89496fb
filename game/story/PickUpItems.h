#pragma once
// PickUpItems: the collect objective of one story level. The player aims at an item (PickUpRayCast hands its
// Identifier id over) and presses the pick-up button: every record with that id whose item is still out is
// switched off, its effect plays and it counts; when `totalItems` are collected the level completes 2 s later.
//
// A press counts only what it collects: with no item aimed at, or with the aimed item already collected (a second
// press before the next physics step), nothing changes; n/N drops once per collected item, so the shown count and
// the total stay in step. Aiming from one item straight to another keeps the first one's id (the ray hands an id
// over once per aim).

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class PickUpItems final : public engine::Component {
    SOAK_COMPONENT(PickUpItems)
public:
    struct Items {
        SOAK_RECORD(Items)
        int id = 0;
        engine::Ref<engine::SceneObject> item;
    };

    static inline engine::Ref<PickUpItems> Instance;

    std::vector<Items> items;
    /// Collected items that complete the level. [>= 1]
    int totalItems = 1;
    /// The pick-up effect, made at the item.
    engine::TemplateRef particle;
    int _itemsCounter = 0;
    int _itemId = 0;
    bool _isSetId = false;

    void PickUpItemsButton();
    void SetItemId(int id);
    void ResetItemId();

protected:
    void OnStart() override;
};

}  // namespace game
