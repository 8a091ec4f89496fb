/*
 * Turns JSON objects into the native-ad settings by overwriting the members that are present and
 * leaving the rest as they came in. Each Read first checks the object and its member names, then
 * reads the members under a pushed path step. Problems go to the context without stopping the
 * read, except a value that is not an object, which ends it.
 */
#include "engine/services/AdsContentCodecs.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/content/Reflect.h"

namespace engine::content {

namespace {

// Matches the text exactly, case included, and writes `out` only on a match, so a failed read
// keeps the previous value. A value that is not a string takes the same error path as an unknown
// name.
template <class E, std::size_t N>
bool ReadNamed(const nlohmann::json& json, ReadContext& context, const std::array<std::pair<const char*, E>, N>& names,
               E& out) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        for (const auto& [name, value] : names)
            if (text == name) {
                out = value;
                return true;
            }
    }
    std::string expected;
    // Joins the names with commas, giving "Any, Landscape, Portrait, Square" for the ratios.
    for (const auto& [name, value] : names) expected += (expected.empty() ? "" : ", ") + std::string(name);
    context.Error("expected one of {}, found {}", expected, json.dump());
    return false;
}

// Returns false only for a value that is not an object. Unknown members are reported but still
// give true, so the known ones are read.
bool CheckObject(const nlohmann::json& json, ReadContext& context, std::initializer_list<const char*> members) {
    if (!json.is_object()) {
        context.Error("expected an object, found {}", json.dump());
        return false;
    }
    for (const auto& [key, value] : json.items())
        if (std::find(members.begin(), members.end(), key) == members.end())
            context.Error("unknown member \"{}\"", key);
    return true;
}

}  // namespace

void FieldCodec<ads::NativeAdOptions>::Read(ads::NativeAdOptions& out, const nlohmann::json& json,
                                            ReadContext& context) {
    using ads::AdChoicesPlacement;
    using ads::MediaAspectRatio;
    static constexpr std::array<std::pair<const char*, MediaAspectRatio>, 4> kRatios{{
        {"Any", MediaAspectRatio::Any},
        {"Landscape", MediaAspectRatio::Landscape},
        {"Portrait", MediaAspectRatio::Portrait},
        {"Square", MediaAspectRatio::Square},
    }};
    static constexpr std::array<std::pair<const char*, AdChoicesPlacement>, 4> kPlacements{{
        {"TopRight", AdChoicesPlacement::TopRight},
        {"TopLeft", AdChoicesPlacement::TopLeft},
        {"BottomRight", AdChoicesPlacement::BottomRight},
        {"BottomLeft", AdChoicesPlacement::BottomLeft},
    }};
    if (!CheckObject(json, context, {"mediaAspectRatio", "adChoicesPlacement"})) return;
    if (json.contains("mediaAspectRatio")) {
        // Held to the end of the block so that an error is reported under this member.
        auto step = context.Push("mediaAspectRatio");
        ReadNamed(json["mediaAspectRatio"], context, kRatios, out.mediaAspectRatio);
    }
    if (json.contains("adChoicesPlacement")) {
        auto step = context.Push("adChoicesPlacement");
        ReadNamed(json["adChoicesPlacement"], context, kPlacements, out.adChoicesPlacement);
    }
}

void FieldCodec<ads::NativeTemplateStyle>::Read(ads::NativeTemplateStyle& out, const nlohmann::json& json,
                                                ReadContext& context) {
    if (!CheckObject(json, context, {"templateId"})) return;
    if (json.contains("templateId")) {
        auto step = context.Push("templateId");
        ReadValue(out.templateId, json["templateId"], context);
    }
}

}  // namespace engine::content
