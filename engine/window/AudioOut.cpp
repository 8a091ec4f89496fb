/*
 * Turns recorded plays into voices and mixes them into the sound device's buffer. Update runs on
 * the caller's thread: it picks the plays it has not handled, loads their samples through the clip
 * cache and hands finished voices over. Callback runs on SDL's audio thread and mixes and removes
 * voices. The two share voices_, which Update touches only under the device lock; file loading and
 * scene lookups stay outside that lock so that they do not hold up the sound.
 */
#include "engine/window/AudioOut.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void MixVoices(std::vector<Voice>& voices, float* out, int frames) {
    for (Voice& v : voices) {
        const auto count = static_cast<double>(v.samples ? v.samples->size() : 0);
        // Only the size of the pitch counts, so -2 plays forward at double speed, and the floor of
        // 0.01 keeps a pitch of 0 from holding a voice in place forever.
        const double step = std::fabs(v.pitch) > 0.01f ? std::fabs(v.pitch) : 0.01;
        for (int i = 0; i < frames && count > 0.0; ++i) {
            if (v.position >= count) {
                if (!v.loop) break;
                // Wrapping with fmod keeps the overshoot, so a loop stays in time: with 100
                // samples, position 101.5 becomes 1.5.
                v.position = std::fmod(v.position, count);
            }
            out[i] += (*v.samples)[static_cast<size_t>(v.position)] * v.volume;
            v.position += step;
        }
    }
    // A looping voice without samples stays until Update sees its source stop; one that does not
    // loop goes at once.
    std::erase_if(voices, [](const Voice& v) {
        const auto count = static_cast<double>(v.samples ? v.samples->size() : 0);
        return count == 0.0 ? !v.loop : (!v.loop && v.position >= count);
    });
}

AudioOut::AudioOut(std::filesystem::path clipFolder) : clipFolder_(std::move(clipFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("window: no audio ({}); playing silent", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The last argument allows no changes to the format, so SDL converts for the hardware and
    // Callback can rely on mono floats at rate_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        Log::Warning("window: no audio device ({}); playing silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts running here.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut() {
    if (device_ == 0) return;
    // Once this returns the callback no longer runs, so voices_ can be destroyed after it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<AudioOut*>(self);
    // MixVoices adds to what is in the buffer, so it must start as silence.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    auto* samples = reinterpret_cast<float*>(stream);  // the device was opened as float
    const int frames = bytes / static_cast<int>(sizeof(float));
    MixVoices(out->voices_, samples, frames);
    // Overlapping voices can sum past full scale: two at 0.8 give 1.6, cut to 1.
    for (int i = 0; i < frames; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

std::shared_ptr<const std::vector<float>> AudioOut::Samples(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    auto samples = std::make_shared<std::vector<float>>();
    const std::filesystem::path file = clipFolder_ / (clip + ".wav");
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_AudioCVT cvt{};
    if (SDL_LoadWAV(file.string().c_str(), &spec, &data, &length) == nullptr) {
        Log::Warning("window: sound \"{}\" has no readable {}; it plays silence", clip, file.string());
    } else if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, rate_) < 0) {
        Log::Warning("window: sound \"{}\" cannot be converted ({}); it plays silence", clip, SDL_GetError());
    } else {
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input.
        std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        // When needed is 0 the file already has the device's format, and its byte length is used
        // as it is.
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const int converted = cvt.needed == 0 ? static_cast<int>(length) : cvt.len_cvt;
            samples->resize(static_cast<size_t>(converted) / sizeof(float));
            std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(float));
        }
    }
    if (data) SDL_FreeWAV(data);
    // Failures are cached too, as an empty vector, so a bad file is neither read nor warned about
    // again.
    clips_[clip] = samples;
    return samples;
}

void AudioOut::Update() {
    Engine& engine = Engine::Current();
    const std::vector<AudioPlayRecord>& plays = AudioSystem::Current().Plays();
    std::vector<Voice> started;
    int seenInLastFrame = 0;
    std::uint64_t newestFrame = lastFrame_;
    int inNewestFrame = seenInLastFrame_;
    for (const AudioPlayRecord& play : plays) {
        if (play.frame < lastFrame_) continue;
        // Resumes inside a frame that was partly handled. If the last call ended after two plays
        // of frame 7 and the list now holds 7, 7, 7, 8, the first two are skipped and the others
        // start, leaving lastFrame_ 8 and a count of 1.
        if (play.frame == lastFrame_ && seenInLastFrame++ < seenInLastFrame_) continue;  // started before
        inNewestFrame = play.frame == newestFrame ? inNewestFrame + 1 : 1;
        newestFrame = play.frame;
        // Tested after the counting above, since silent plays also take a place in their frame.
        if (play.silent || play.volume <= 0.0f || device_ == 0) continue;
        Voice voice;
        voice.samples = Samples(play.clip);
        voice.volume = play.volume;
        voice.sourcePath = play.sourcePath;
        // If the source can't be found, the voice keeps pitch 1 and plays once.
        if (const SceneObject* object = engine.Find(play.sourcePath))
            if (const auto* source = object->GetComponent<AudioSource>()) {
                voice.pitch = source->pitch;
                voice.loop = source->loop && !play.oneShot;
            }
        started.push_back(std::move(voice));
    }
    lastFrame_ = newestFrame;
    seenInLastFrame_ = inNewestFrame;
    if (device_ == 0) return;
    // Loops last while their source plays.
    std::vector<std::string> stoppedLoops;
    // Copies the paths of the looping voices, so that the scene can be searched with the lock
    // released; the sources still playing are then struck from the list.
    SDL_LockAudioDevice(device_);
    for (const Voice& v : voices_)
        if (v.loop) stoppedLoops.push_back(v.sourcePath);
    SDL_UnlockAudioDevice(device_);
    std::erase_if(stoppedLoops, [&](const std::string& path) {
        const SceneObject* object = engine.Find(path);
        const auto* source = object ? object->GetComponent<AudioSource>() : nullptr;
        return source && source->IsPlaying();
    });
    SDL_LockAudioDevice(device_);
    std::erase_if(voices_, [&](const Voice& v) {
        return v.loop && std::find(stoppedLoops.begin(), stoppedLoops.end(), v.sourcePath) != stoppedLoops.end();
    });
    for (Voice& v : started) voices_.push_back(std::move(v));
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
