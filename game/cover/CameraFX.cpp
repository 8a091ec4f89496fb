/*
 * Plays one confetti burst at a time, with confettiFXRunning held up by the routine until its wait
 * is over.
 */
#include "game/cover/CameraFX.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

REFLECT_COMPONENT(CameraFX, FIELDS(confettiFX, confettiFXRunning), OPERATIONS(PlayConfettiFX));

void CameraFX::PlayConfettiFX() {
    if (confettiFXRunning) return;
    engine::ParticleSystem* fx = confettiFX.Get();
    if (!fx) return;
    fx->Object().SetActive(true);
    StartRoutine(PlayConfetti());
}

engine::Routine CameraFX::PlayConfetti() {
    confettiFXRunning = true;
    float seconds = kExtraSeconds;
    if (engine::ParticleSystem* fx = confettiFX.Get()) {
        fx->Play();
        // A main duration of 2 s makes the wait 2.2 s; with no system left, only the extra time is
        // waited.
        seconds += fx->main.duration;
    }
    co_await engine::Wait(seconds);
    confettiFXRunning = false;
}

}  // namespace game
