// TovekAI: the voice and the audio asset.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/fighters/TovekAI.h"

namespace game {

// Returns true when the clip is already playing or has just been started, and false when the clip
// is unset or there is no voice. A behaviour may call it repeatedly while a clip plays without
// cutting it off.
bool TovekAI::PlayAudio(const Clip& clip) {
    engine::AudioSource* voice = agentAudio.Get();
    if (!clip.IsSet() || !voice) return false;
    if (voice->IsPlaying() && voice->clip == clip) return true;  // already saying it: not restarted
    voice->Stop();
    voice->clip = clip;
    voice->Play();
    return true;
}

void TovekAI::StopAudio() {
    if (engine::AudioSource* voice = agentAudio.Get()) voice->Stop();
}

// Besides answering, it logs a warning for an empty asset, but only with warnEmptyAudio on.
bool TovekAI::IsAudioScriptableEmpty() {
    if (audioScriptable) return false;
    if (warnEmptyAudio)
        engine::Log::Warning(
            "A behaviour checked for an audio scriptable to play an audio but the property was empty.");
    return true;
}

void TovekAI::SetAgentAudio() {
    // An existing source is reused before one is added, so repeated calls do not pile up
    // components.
    if (!agentAudio) agentAudio = GetComponent<engine::AudioSource>();
    if (!agentAudio) agentAudio = Object().AddComponent<engine::AudioSource>();
    agentAudio->playOnAwake = false;
}

}  // namespace game
