/*
 * Turns two key presses into damage or revival for the whole list, and skips empty references.
 * Health is changed directly on the component, so this code itself has to start the death or the
 * return to normal on the fighter.
 */
#include "game/fighters/DeathDemoScript.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAIDemoHealth.h"

namespace game {

namespace {
TovekAIDemo::Health* HealthOf(TovekAI& fighter) {
    auto* health = fighter.GetComponent<TovekAIDemo::Health>();
    if (!health) engine::Log::Warning("DeathDemoScript: {} has no Health; skipped", fighter.Object().Path());
    return health;
}
}  // namespace

void DeathDemoScript::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::E)) DamageAll();
    if (engine::Input::GetKeyDown(engine::Key::R)) ReviveAll();
}

void DeathDemoScript::DamageAll() {
    for (size_t i = 0; i < tovekAI.size(); ++i) {
        TovekAI* fighter = tovekAI[i].Get();
        TovekAIDemo::Health* health = fighter ? HealthOf(*fighter) : nullptr;
        if (!health) continue;
        // With 15 health the first press leaves 5 and the second -5, which leads to death. At 0 or
        // below nothing more is taken.
        if (health->currentHealth > 0.0f) health->currentHealth -= kDamagePerPress;
        if (health->currentHealth > 0.0f) continue;
        // The index is the place in the list, so an empty or skipped entry still uses up one of
        // the plain deaths.
        if (i < kPlainDeaths)
            fighter->Death(false, nullptr);
        else
            fighter->DeathDoll(kTimeToRagdoll);
    }
}

void DeathDemoScript::ReviveAll() {
    for (const auto& ref : tovekAI) {
        TovekAI* fighter = ref.Get();
        if (!fighter) continue;
        // A fighter without Health gets the warning but still changes state.
        if (TovekAIDemo::Health* health = HealthOf(*fighter)) health->currentHealth = health->maxHealth;
        fighter->ChangeState("normal");
    }
}

REFLECT_COMPONENT(DeathDemoScript, FIELDS(tovekAI), OPERATIONS(DamageAll, ReviveAll));

}  // namespace game
