#pragma once
// BundleUnlockChecker: sits on a buy-all control and hides it once its whole kind is unlocked: while the kind's
// unlock-all flag ("AllPlayersUnlocked", "AllWeaponsUnlocked", "AllLevelsUnlocked", "AllGlassesUnlocked",
// "AllHairUnlocked", "AllEyesUnlocked") reads 1 and the control is shown, it is switched off 0.3 s (scaled) later.

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"

namespace game {

class BundleUnlockChecker final : public engine::Component {
    SOAK_COMPONENT(BundleUnlockChecker)
public:
    enum class BundleType { Player = 0, Weapon = 1, Level = 2, Glasses = 3, Hair = 4, Eyes = 5 };

    BundleType bundleType = BundleType::Player;

    /// The kind's unlock-all flag; std::out_of_range for a value outside the enumeration.
    static int UnlockAllFlag(BundleType type);
    void DisableObject();

protected:
    void OnUpdate() override;
};

REFLECT_ENUM(BundleUnlockChecker::BundleType, Player, Weapon, Level, Glasses, Hair, Eyes);

}  // namespace game
