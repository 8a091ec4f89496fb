#pragma once
// DummyTester: a development helper that buttons and events call: PrintMessage logs "DummyTester Message: " and the
// message; LoadScene loads the named scene in single mode.

#include <string>

#include "engine/core/Component.h"

namespace game {

class DummyTester final : public engine::Component {
    SOAK_COMPONENT(DummyTester)
public:
    void PrintMessage(const std::string& message);
    void LoadScene(const std::string& sceneName);
};

}  // namespace game
