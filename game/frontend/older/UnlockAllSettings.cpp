/*
 * Builds the offer settings from JSON by filling a default-constructed object through its
 * reflected fields, and hands ownership to the caller.
 */
#include "game/frontend/older/UnlockAllSettings.h"

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"

namespace game {

std::unique_ptr<UnlockAllSettings> UnlockAllSettings::FromJson(const nlohmann::json& json,
                                                               engine::ReadContext& context) {
    auto settings = std::make_unique<UnlockAllSettings>();
    engine::content::ReadValue(*settings, json, context);
    return settings;
}

// An interval of 0 passes the rule and means that counted requests never show the offer.
REFLECT_RECORD(UnlockAllSettings,
               FIELDS(unlockAllLevelsDialogRegenarationInterval, unlockedSuccessfullyDialog,
                      unlockAllLevelsDialogShownTry),
               RULES(AtLeast(unlockAllLevelsDialogRegenarationInterval, 0), AtLeast(unlockAllLevelsDialogShownTry, 0)));

}  // namespace game
