#pragma once
// AudioListener: the ears of the scene (on the main camera). The volume and pause are global, kept by the
// AudioSystem of the engine, so they outlive the listener object and scene loads (a volume set to 0 stays 0 until
// set again).

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
    SOAK_COMPONENT(AudioListener)
public:
    /// Master volume of everything heard. [0, 1]
    static float Volume();
    static void SetVolume(float volume);
    /// While paused no source advances (every voice holds its position).
    static bool Paused();
    static void SetPaused(bool paused);
};

}  // namespace engine
