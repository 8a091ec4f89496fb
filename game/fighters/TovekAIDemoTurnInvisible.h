#pragma once
// TovekAIDemo::TurnInvisible: the demo's invisibility toggle, on Space. Going invisible remembers the object's tag
// and the body's material, gives the body `invisibleMat` and the object the tag "Untagged" (fighters no longer see
// it as hostile) and plays `invisibleAudio` unless it is playing. Appearing restores the tag and the material and
// plays `returnAudio` unless it is playing. With `invisibleOnStart` it starts invisible.

#include <memory>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class AudioSource;
class Renderer;
}  // namespace engine

namespace game::TovekAIDemo {

class TurnInvisible final : public engine::Component {
    SOAK_COMPONENT(TurnInvisible)
public:
    engine::Ref<engine::Renderer> body;
    engine::AssetRef<engine::Material> invisibleMat;
    engine::Ref<engine::AudioSource> invisibleAudio;
    engine::Ref<engine::AudioSource> returnAudio;
    bool invisibleOnStart = false;
    /// Invisible now.
    bool state = false;
    /// The tag and body material from before going invisible.
    std::string defaultTag;
    std::shared_ptr<engine::Material> defaultMat;

    void GoInvisible();
    void Appear();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game::TovekAIDemo
