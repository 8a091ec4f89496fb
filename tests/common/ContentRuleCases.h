#pragma once
// A table of content values held to their fields' rules: each case is one component of a one-object scene and the
// error it must give, or none.

#include <span>

namespace engine {
class Engine;
}  // namespace engine

namespace engine::test {

struct ContentRuleCase {
    const char* component;  ///< the component's JSON: {"type": "AddCoin", "coinValue": -1}
    const char* error;      ///< the one error after "content/scenes/T.json: /objects/0/components/0/"; "": none
};

/// Builds (without waking) a scene whose one object "A" carries each case's component and expects its error.
void ExpectContentRuleErrors(Engine& engine, std::span<const ContentRuleCase> cases);

}  // namespace engine::test
