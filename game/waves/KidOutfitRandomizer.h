#pragma once
// KidOutfitRandomizer: dresses an enemy kid at random when it starts: one shirt (with its skirt instead of legs when
// the shirt needs none), legs, hair and feet, and the drawn glasses half of the time. An empty list is skipped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class SceneObject;
}

namespace game {

class KidOutfitRandomizer final : public engine::Component {
    SOAK_COMPONENT(KidOutfitRandomizer)
public:
    struct ShirtStr {
        SOAK_RECORD(ShirtStr)
        engine::Ref<engine::SceneObject> associatedObject;
        bool noLegsRequired = false;
        engine::Ref<engine::SceneObject> skirt;
    };
    /// One piece of clothing (legs, hair, feet, glasses).
    struct PieceStr {
        SOAK_RECORD(PieceStr)
        engine::Ref<engine::SceneObject> associatedObject;
    };
    using LegsStr = PieceStr;
    using HairStr = PieceStr;
    using FeetStr = PieceStr;
    using GlassesStr = PieceStr;

    std::vector<ShirtStr> shirts;
    std::vector<LegsStr> legs;
    std::vector<HairStr> hair;
    std::vector<FeetStr> feet;
    std::vector<GlassesStr> glasses;

    void Randomize();
    void DisableAll();
    void DisableAllFeet();
    void DisableAllHair();
    void DisableAllLegs();
    void DisableAllShirts();
    void DisableAllGlasses();

protected:
    void OnStart() override { Randomize(); }
};

}  // namespace game
