/*
 * Swaps an object's tag and body material for a hidden set and back, with `state` telling which
 * set is in force. GoInvisible saves the current values before overwriting them, and Appear writes
 * the saved ones back. Calling either one when its state already holds does nothing, so scripts
 * and the key can both drive them.
 */
#include "game/fighters/TovekAIDemoTurnInvisible.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"

namespace game::TovekAIDemo {

namespace {
void PlayUnlessPlaying(engine::AudioSource* audio) {
    if (audio && !audio->IsPlaying()) audio->Play();
}
}  // namespace

void TurnInvisible::OnStart() {
    if (invisibleOnStart) GoInvisible();
}

void TurnInvisible::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::Key::Space)) return;
    if (state)
        Appear();
    else
        GoInvisible();
}

void TurnInvisible::GoInvisible() {
    if (state) return;  // already invisible: keep what was remembered
    state = true;
    defaultTag = Object().Tag();
    if (body) {
        // Must be read before the next line replaces the material, or Appear would restore the
        // invisible one.
        defaultMat = engine::Material::HandleOf(body->SharedMaterial());
        body->SetSharedMaterial(invisibleMat.Get());
    }
    Object().SetTag("Untagged");
    PlayUnlessPlaying(invisibleAudio.Get());
}

void TurnInvisible::Appear() {
    // Without this check, a call before the first GoInvisible would apply an empty tag and a null
    // material.
    if (!state) return;
    state = false;
    if (body) body->SetSharedMaterial(defaultMat);
    Object().SetTag(defaultTag);
    PlayUnlessPlaying(returnAudio.Get());
}

REFLECT_COMPONENT(TurnInvisible, FIELDS(body, invisibleMat, invisibleAudio, returnAudio, invisibleOnStart),
                  OPERATIONS(GoInvisible, Appear));

}  // namespace game::TovekAIDemo
