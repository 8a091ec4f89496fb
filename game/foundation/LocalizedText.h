#pragma once
// LocalizedText: a label whose text comes from the string table by key. It finds the plain UI text and the rich
// text of its own object when they are not set, and shows the key's text in each one that exists.
//
// It refreshes itself when it starts (if a manager exists), and every load of a table refreshes every label in
// memory, inactive ones included, so a label hidden during a language change shows the new text when it reappears.
// Code that changes `key` calls updateLocalizedText afterwards.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace game {

class LocalizedText final : public engine::Component {
    SOAK_COMPONENT(LocalizedText)
public:
    /// Editor aid for picking a key; no effect in the game.
    int choice = 0;
    /// The string table key shown.
    std::string key;
    /// The plain text label; found on this object when not set.
    engine::Ref<engine::Text> text;
    /// The rich text label; found on this object when not set.
    engine::Ref<engine::TextMesh> textMeshText;

    /// Shows the current manager's text for `key` (nothing happens while there is no manager).
    void updateLocalizedText();

protected:
    void OnStart() override;
};

}  // namespace game
