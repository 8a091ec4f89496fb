#pragma once
// TovekAIDemo::ClickToDistract: a demo scene script. A press of the left mouse button plays `distractionAudio`
// (when set) and triggers the TovekAIDistraction on the same object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {
class TovekAIDistraction;
}

namespace game::TovekAIDemo {

class ClickToDistract final : public engine::Component {
    SOAK_COMPONENT(ClickToDistract)
public:
    engine::Ref<engine::AudioSource> distractionAudio;
    /// The distraction source on the same object, taken at start.
    engine::Ref<TovekAIDistraction> distractionScript;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game::TovekAIDemo
