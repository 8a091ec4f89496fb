#include "game/fighters/TovekAIDemoClickToDistract.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"

namespace game::TovekAIDemo {

void ClickToDistract::OnStart() {
    for (const auto& component : Object().Components())
        if (component->TypeName() == kDistractionType) distractionScript = component.get();
    if (!distractionScript)
        engine::Log::Warning("ClickToDistract on {}: no {} on the object; clicks distract nobody", Object().Path(),
                             kDistractionType);
}

void ClickToDistract::OnUpdate() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (distractionAudio) distractionAudio->Play();
    if (distractionScript) distractionScript->CallOperation("TriggerDistraction");
}

REFLECT_COMPONENT(ClickToDistract, FIELDS(distractionAudio));

}  // namespace game::TovekAIDemo
