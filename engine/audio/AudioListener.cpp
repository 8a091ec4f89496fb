/*
 * Forwards the static volume and pause calls to the current engine's AudioSystem, which holds the
 * values, so they work without any listener object and need a current engine.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(AudioListener);

float AudioListener::Volume() {
    return AudioSystem::Current().ListenerVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Current().SetListenerVolume(volume);
}
bool AudioListener::Paused() {
    return AudioSystem::Current().ListenerPaused();
}
void AudioListener::SetPaused(bool paused) {
    AudioSystem::Current().SetListenerPaused(paused);
}

}  // namespace engine
