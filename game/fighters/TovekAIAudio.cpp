// TovekAI: the voice and the audio asset.
#include "engine/audio/AudioSource.h"
#include "game/fighters/TovekAI.h"

namespace game {

bool TovekAI::PlayAudio(const Clip& /*clip*/) {
    return false;
}
void TovekAI::StopAudio() {}
bool TovekAI::IsAudioScriptableEmpty() {
    return !audioScriptable;
}
void TovekAI::SetAgentAudio() {}

}  // namespace game
