#pragma once
// How content writes the ads SDK's native-ad settings (AdTypes.h) as component fields:
//   NativeAdOptions:     {"mediaAspectRatio": "Any" | "Landscape" | "Portrait" | "Square",
//                         "adChoicesPlacement": "TopRight" | "TopLeft" | "BottomRight" | "BottomLeft"}
//   NativeTemplateStyle: {"templateId": "medium"}
// Members left out keep their defaults. A value that is not an object, an unknown member or an unknown name is a
// content error at its path; the members that read well are kept.
//
// Include this in the .cpp that reflects a component holding such a field (before REFLECT_COMPONENT).

#include <nlohmann/json_fwd.hpp>

#include "engine/services/AdTypes.h"

namespace engine {
class ReadContext;
class CloneMap;
}  // namespace engine

namespace engine::content {

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<ads::NativeAdOptions> {
    static void Read(ads::NativeAdOptions& out, const nlohmann::json& json, ReadContext& context);
    static void Copy(ads::NativeAdOptions& target, const ads::NativeAdOptions& source, const CloneMap&) {
        target = source;
    }
};

template <>
struct FieldCodec<ads::NativeTemplateStyle> {
    static void Read(ads::NativeTemplateStyle& out, const nlohmann::json& json, ReadContext& context);
    static void Copy(ads::NativeTemplateStyle& target, const ads::NativeTemplateStyle& source, const CloneMap&) {
        target = source;
    }
};

}  // namespace engine::content
