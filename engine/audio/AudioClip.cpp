/*
 * Makes clips from content JSON or from a length given in code. Reading reports bad input to the
 * context and still returns a clip, so a non-null result does not mean the content was valid.
 */
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::FromJson(const nlohmann::json& json, ReadContext& context) {
    auto clip = std::make_unique<AudioClip>();
    if (!json.is_object()) {
        context.Error("a clip is an object {{\"length\": seconds}}");
        return clip;
    }
    for (const auto& [key, value] : json.items()) {
        auto step = context.Push(key);
        // A rejected member leaves length at its default of 0, and the loop goes on, so one pass
        // reports every bad member.
        if (key != "length")
            context.Error("unknown member \"{}\" of a clip (length)", key);
        else if (!value.is_number() || value.get<double>() < 0.0)
            context.Error("expected a length in seconds >= 0");
        else
            clip->length = value.get<float>();
    }
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(float lengthSeconds) {
    auto clip = std::make_unique<AudioClip>();
    // A negative length becomes 0: Create(-2) gives a clip of 0 seconds.
    clip->length = lengthSeconds < 0.0f ? 0.0f : lengthSeconds;
    return clip;
}

}  // namespace engine
