#pragma once
// AudioOut: the audio module's plays, heard. After each frame the new plays the AudioSystem recorded (not the
// silent ones) start voices on an SDL2 audio device, at the volume that was heard, the source's pitch, looping
// while a looping source keeps playing, overlapping one another. A clip's samples come from
// content/assets/clips/<name>.wav; a missing or unreadable file is warned about once, by name, and plays silence.
// With no audio device the game plays silent and says so once.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One playing clip in the mix.
struct Voice {
    std::shared_ptr<const std::vector<float>> samples;  ///< mono, at the device's rate
    double position = 0.0;                              ///< in samples
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::string sourcePath;  ///< the source it plays on (a loop ends when it stops)
};

/// Adds the voices into `out` (mono), advancing them; voices that ended are removed.
void MixVoices(std::vector<Voice>& voices, float* out, int frames);

class AudioOut {
public:
    /// Opens the device; on failure the game stays silent (one warning).
    explicit AudioOut(std::filesystem::path clipFolder);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool HasDevice() const { return device_ != 0; }
    /// Starts the plays recorded since the last call and ends loops whose source stopped.
    void Update();

private:
    std::shared_ptr<const std::vector<float>> Samples(const std::string& clip);
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::filesystem::path clipFolder_;
    std::uint32_t device_ = 0;
    int rate_ = 48000;
    std::uint64_t lastFrame_ = 0;  // the newest play's frame, and how many plays of that frame were started
    int seenInLastFrame_ = 0;
    std::vector<Voice> voices_;  // guarded by the device lock
    std::map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
};

}  // namespace engine
