/*
 * Registers maxHealth with its lower bound; currentHealth is not listed, and start sets it.
 */
#include "game/fighters/TovekAIDemoHealth.h"

#include "engine/content/Reflect.h"

namespace game::TovekAIDemo {

REFLECT_COMPONENT(Health, FIELDS(maxHealth), RULES(Above(maxHealth, 0)));

}  // namespace game::TovekAIDemo
