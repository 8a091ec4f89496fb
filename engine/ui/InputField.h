#pragma once
// InputField: an editable text. Typing (UiInput::Type, or SetText from code) changes `GetText()` and raises
// onValueChanged (dynamic argument: the new text) then `valueChanged`; finishing the edit raises onEndEdit and
// `endEdit` with the final text. characterLimit > 0 cuts longer texts. A non-interactable field takes no typing.

#include <string>

#include "engine/content/EnumInfo.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
REFLECT_ENUM(InputContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password);

class InputField final : public Selectable, public IPointerClickHandler {
    SOAK_COMPONENT(InputField)
public:
    /// The label that shows the text (kept in step when set).
    Ref<engine::Text> textComponent;
    /// Maximum characters; 0: no limit. [>= 0]
    int characterLimit = 0;
    /// IntegerNumber/DecimalNumber keep only the characters of such numbers; the others keep everything.
    InputContentType contentType = InputContentType::Standard;
    BoundEvent onValueChanged;
    BoundEvent onEndEdit;
    Event<const std::string&> valueChanged;
    Event<const std::string&> endEdit;

    const std::string& GetText() const { return text_; }
    /// Replaces the text (limit and content type applied), raising the change when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// Ends the edit: raises onEndEdit and endEdit with the text.
    void EndEdit();
    bool IsFocused() const { return focused_; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnWake() override;

private:
    std::string Filter(const std::string& text) const;
    void Set(const std::string& text, bool notify);

    std::string text_;  // content name "text"
    bool focused_ = false;
};

}  // namespace engine
