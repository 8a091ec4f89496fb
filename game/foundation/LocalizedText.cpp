/*
 * Copies one looked-up string into whichever labels the object has; the lookup itself, line breaks
 * included, is left to the manager.
 */
#include "game/foundation/LocalizedText.h"

#include "engine/content/Reflect.h"
#include "game/foundation/LocalizationManager.h"

namespace game {

void LocalizedText::OnStart() {
    if (LocalizationManager::Instance) updateLocalizedText();
}

void LocalizedText::updateLocalizedText() {
    // Looked up here rather than in OnStart, since a table load can refresh a label that has not
    // started yet.
    if (!text) text = GetComponent<engine::Text>();
    if (!textMeshText) textMeshText = GetComponent<engine::TextMesh>();
    LocalizationManager* manager = LocalizationManager::Instance.Get();
    if (!manager) return;
    const std::string value = manager->GetLocalizedValue(key);
    if (text) text->text = value;
    if (textMeshText) textMeshText->text = value;
}

REFLECT_COMPONENT(LocalizedText, FIELDS(choice, key, text, textMeshText), OPERATIONS(updateLocalizedText));

}  // namespace game
