#pragma once
// TovekAIDemo::ClickToDistract: a demo scene script. A press of the left mouse button plays `distractionAudio`
// (when set) and triggers the distraction source on the same object (its TriggerDistraction operation).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game::TovekAIDemo {

class ClickToDistract final : public engine::Component {
    SOAK_COMPONENT(ClickToDistract)
public:
    engine::Ref<engine::AudioSource> distractionAudio;
    /// The TovekAIDistraction on the same object, taken at start.
    engine::Ref<engine::Component> distractionScript;

    /// The type name of the distraction source.
    static constexpr std::string_view kDistractionType = "TovekAIDistraction";

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game::TovekAIDemo
