/*
 * Turns enabling and disabling into state hooks and keeps a reference to the sibling fighter. The
 * event comes first on entry and last on exit, so its listeners enclose the work of the derived
 * hook. Fighter() repeats the lookup while the reference is empty, and the other helpers build on
 * it.
 */
#include "game/fighters/TovekAIBehaviour.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

TovekAI* TovekAIBehaviour::Fighter() {
    if (!tovekAI) tovekAI = GetComponent<TovekAI>();
    return tovekAI.Get();
}

TovekAI* TovekAIBehaviour::RequireFighter() {
    if (TovekAI* fighter = Fighter()) return fighter;
    engine::Log::Warning("No Tovek AI component found in the game object.");
    return nullptr;
}

void TovekAIBehaviour::DisableUnlessIn(std::initializer_list<TovekAI::State> states) {
    TovekAI* fighter = Fighter();
    // An empty list matches no state, so it disables the behaviour too.
    if (!fighter || std::find(states.begin(), states.end(), fighter->state) == states.end()) SetEnabled(false);
}

void TovekAIBehaviour::OnWake() {
    tovekAI = GetComponent<TovekAI>();
}

void TovekAIBehaviour::OnEnable() {
    onStateEnter.Invoke();
    OnStateEnter();
}

void TovekAIBehaviour::OnDisable() {
    OnStateExit();
    onStateExit.Invoke();
}

REFLECT_COMPONENT(TovekAIBehaviour, FIELDS(onStateEnter, onStateExit));

}  // namespace game
