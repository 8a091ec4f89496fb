/*
 * Turns a mouse press into a sound and a distraction, each of which still happens when the other's
 * reference is empty.
 */
#include "game/fighters/TovekAIDemoClickToDistract.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "game/fighters/TovekAIDistraction.h"

namespace game::TovekAIDemo {

void ClickToDistract::OnStart() {
    // Looked up once, so a distraction component added after start is not picked up.
    distractionScript = GetComponent<TovekAIDistraction>();
    if (!distractionScript)
        engine::Log::Warning("ClickToDistract on {}: no TovekAIDistraction on the object; clicks distract nobody",
                             Object().Path());
}

void ClickToDistract::OnUpdate() {
    // True only in the frame the button goes down, so holding it triggers once.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (distractionAudio) distractionAudio->Play();
    if (TovekAIDistraction* distraction = distractionScript.Get()) distraction->TriggerDistraction();
}

REFLECT_COMPONENT(ClickToDistract, FIELDS(distractionAudio));

}  // namespace game::TovekAIDemo
