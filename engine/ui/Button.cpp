/*
 * Routes pointer clicks through Click, so taps and calls from code pass the same interactable
 * check before onClick.
 */
#include "engine/ui/Button.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(Button, REFLECT_BASE(Selectable), FIELDS(onClick), OPERATIONS(Click));

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Click();
}

}  // namespace engine
