#pragma once
// Shared pieces of the UI tests: a component whose operations record their calls (for bound events), a component
// implementing the pointer interfaces (for handler delivery), and a fixture with both registered.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponents.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {

class CallRecorder final : public Component {
    SOAK_COMPONENT(CallRecorder)
public:
    std::vector<std::string> calls;
    void First() { calls.push_back("First"); }
    void Second() { calls.push_back("Second"); }
    void Flag(bool on) { calls.push_back(on ? "Flag(true)" : "Flag(false)"); }
    void Amount(float value) { calls.push_back("Amount(" + std::to_string(static_cast<int>(value)) + ")"); }
};

/// Writes every pointer event it gets as "Kind(dx,dy)" (drags) or "Kind".
class PointerRecorder final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
    SOAK_COMPONENT(PointerRecorder)
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("Down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("Up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("Click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("Drag(" + std::to_string(static_cast<int>(e.delta.x)) + "," +
                         std::to_string(static_cast<int>(e.delta.y)) + ")");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("EndDrag"); }
};

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        AddRegistration([](ComponentRegistry& r) {
            RegisterUiComponents(r);
            r.Add<CallRecorder>();
            r.Add<PointerRecorder>();
        });
    }
};

}  // namespace engine::test
