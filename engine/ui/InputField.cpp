/*
 * Holds an editable text that changes through one path: Set filters the new value, compares it
 * with the stored one, updates the label and then tells the listeners if asked to. OnWake filters
 * the text from content without telling anyone. A click gives the field focus and EndEdit takes it
 * away.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/content/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiReflect.h"

namespace engine {

REFLECT_COMPONENT(InputField, REFLECT_BASE(Selectable),
                  FIELDS(textComponent, characterLimit, contentType, onValueChanged, onEndEdit),
                  SOAK_FIELD_AS("text", text_), OPERATIONS(SetText, SetTextWithoutNotify, EndEdit));

void InputField::OnWake() {
    text_ = Filter(text_);
    if (engine::Text* label = textComponent.Get()) label->text = text_;
}

std::string InputField::Filter(const std::string& text) const {
    std::string out;
    for (char c : text) {
        // isdigit and isalnum are undefined for negative char values, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        bool keep = true;
        switch (contentType) {
            case InputContentType::IntegerNumber: keep = std::isdigit(u) || (c == '-' && out.empty()); break;
            case InputContentType::DecimalNumber:
                // Judged against what was kept so far: "1.2.3" becomes "1.23" and "1-2" becomes
                // "12".
                keep = std::isdigit(u) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
                break;
            case InputContentType::Alphanumeric: keep = std::isalnum(u) != 0; break;
            case InputContentType::Standard:
            case InputContentType::Password: break;
        }
        if (keep) out.push_back(c);
    }
    // Cut after filtering, so dropped characters do not count towards the limit; 0 or less cuts
    // nothing.
    if (characterLimit > 0 && static_cast<int>(out.size()) > characterLimit) out.resize(characterLimit);
    return out;
}

void InputField::Set(const std::string& text, bool notify) {
    std::string filtered = Filter(text);
    // The filtered text is compared, so typing a letter into an integer field that holds "12"
    // raises nothing.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    if (engine::Text* label = textComponent.Get()) label->text = text_;
    if (!notify) return;
    onValueChanged.Invoke(OperationArg(text_));
    valueChanged.Raise(text_);
}

void InputField::SetText(const std::string& text) {
    Set(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Set(text, false);
}

void InputField::EndEdit() {
    // Focus goes first, so a listener that asks IsFocused gets false.
    focused_ = false;
    const std::string text = text_;  // a listener may change the field
    onEndEdit.Invoke(OperationArg(text));
    endEdit.Raise(text);
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) focused_ = true;
}

}  // namespace engine
