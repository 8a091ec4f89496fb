/*
 * Reads a video clip's description from JSON and names the clip after its place in the content;
 * errors go to the context, and a clip is returned in each case.
 */
#include "engine/media/VideoClip.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"

namespace engine {

std::unique_ptr<VideoClip> VideoClip::FromJson(const nlohmann::json& json, ReadContext& context) {
    auto clip = std::make_unique<VideoClip>();
    // Taken before the loop pushes member keys onto the context.
    const std::string path = context.Path();
    // With no path the file name without its extension is used, otherwise the part after the last
    // slash; without a slash, npos + 1 wraps to 0 and the whole path remains.
    clip->name =
        path.empty() ? std::filesystem::path(context.SourceName()).stem().string() : path.substr(path.rfind('/') + 1);
    if (!json.is_object()) {
        // The doubled braces are format escapes for single ones.
        context.Error("a video clip is an object {{\"length\": seconds}}");
        return clip;
    }
    for (const auto& [key, value] : json.items()) {
        auto step = context.Push(key);
        if (key == "length")
            content::ReadValue(clip->length, value, context);
        else if (key == "width")
            content::ReadValue(clip->width, value, context);
        else if (key == "height")
            content::ReadValue(clip->height, value, context);
        else if (key == "frameRate")
            content::ReadValue(clip->frameRate, value, context);
        else
            context.Error("unknown member \"{}\"", key);
    }
    if (clip->length < 0.0) {
        context.Error("a video's length cannot be negative");
        clip->length = 0.0;
    }
    return clip;
}

}  // namespace engine
