/*
 * Writes the current health into the text each frame; while either reference is empty, the text
 * stays as it was.
 */
#include "game/fighters/HealthUI.h"

#include <fmt/format.h>

#include "engine/content/Reflect.h"
#include "engine/ui/Text.h"
#include "game/fighters/TovekAIDemoHealth.h"

namespace game {

void HealthUI::OnUpdate() {
    if (healthText && tovekHealth) healthText->text = fmt::format("Health: {}", tovekHealth->currentHealth);
}

REFLECT_COMPONENT(HealthUI, FIELDS(healthText, tovekHealth));

}  // namespace game
