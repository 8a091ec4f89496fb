#pragma once
// TestingCasual: a development level jump box. Go() takes the level id typed in the field, stores it as the selected
// level and reloads the active scene by its build index. Text that is not a whole number is refused with an error
// line and nothing changes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace game {

class TestingCasual final : public engine::Component {
    SOAK_COMPONENT(TestingCasual)
public:
    engine::Ref<engine::InputField> inputTxt;

    void Go();
};

}  // namespace game
