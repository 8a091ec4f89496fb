#pragma once
// UnlockAllSettings: the unlock-all offer's settings, an asset of kind "unlockoffer" (content/assets/unlockoffers.json:
// {"levels_offer": {"unlockAllLevelsDialogRegenarationInterval": 3, "unlockedSuccessfullyDialog": "template:..."}}).
// The request counter lives in the loaded asset: it changes during a run and every run starts from the file's value.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/content/EnumInfo.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class ReadContext;
}

namespace game {

struct UnlockAllSettings {
    SOAK_RECORD(UnlockAllSettings)
    static constexpr std::string_view kAssetKind = "unlockoffer";
    static std::unique_ptr<UnlockAllSettings> FromJson(const nlohmann::json& json, engine::ReadContext& context);

    enum class UnlockAllTypes { UnlockAllWeapons = 0, UnlockAllPlayers = 1, UnlockAllLevels = 2 };

    /// The offer shows on every n-th request that is not instant; 0 never shows it that way. [>= 0]
    int unlockAllLevelsDialogRegenarationInterval = 3;
    /// The success dialog, instantiated with no parent; its text sits at child 0 -> child 1 -> child 1.
    engine::TemplateRef unlockedSuccessfullyDialog;
    /// Requests counted since the last showing (the run's copy; never written back). [>= 0]
    int unlockAllLevelsDialogShownTry = 0;
};
REFLECT_ENUM(UnlockAllSettings::UnlockAllTypes, UnlockAllWeapons, UnlockAllPlayers, UnlockAllLevels);

}  // namespace game
