/*
 * Tells blank keys from usable ones and reads asset references out of content JSON. Read checks
 * the name against the scene list or the templates, depending on the prefix, and stores only the
 * bare name, so the kind is not kept. Null and the empty string clear the target, while every
 * error is reported and leaves it unchanged.
 */
#include "game/foundation/AssetReference.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetRegistry.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace game {

bool IsBlank(std::string_view text) {
    // Finding no character outside the set also covers empty text, so a blank result needs no
    // separate length check.
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

bool AssetReference::RuntimeKeyIsValid() const {
    // Stricter than IsSet: a key of one space is set, yet not valid.
    return !IsBlank(key_);
}

}  // namespace game

namespace engine::content {

namespace {
constexpr std::string_view kScenePrefix = "scene:";
constexpr std::string_view kTemplatePrefix = "template:";
}  // namespace

void FieldCodec<game::AssetReference>::Read(game::AssetReference& out, const nlohmann::json& json,
                                            ReadContext& context) {
    if (json.is_null()) {
        out = {};
        return;
    }
    if (!json.is_string()) {
        context.Error("expected an asset reference (\"scene:Name\" or \"template:name\"), found {}", json.dump());
        return;
    }
    const std::string text = json.get<std::string>();
    if (text.empty()) {
        out = {};
        return;
    }
    const std::string_view view(text);
    if (view.starts_with(kScenePrefix)) {
        // For "scene:Home" this drops the six prefix characters and leaves "Home".
        const std::string name(view.substr(kScenePrefix.size()));
        if (!context.GetEngine().Scenes().Exists(name)) {
            context.Error("asset reference \"{}\": no scene \"{}\" in the build list", text, name);
            return;
        }
        out = game::AssetReference(name);
    } else if (view.starts_with(kTemplatePrefix)) {
        const std::string name(view.substr(kTemplatePrefix.size()));
        if (!context.Assets().HasTemplate(name)) {
            context.Error("asset reference \"{}\": no template \"{}\"", text, name);
            return;
        }
        out = game::AssetReference(name);
    } else {
        context.Error("asset reference \"{}\" must start with \"scene:\" or \"template:\"", text);
    }
}

}  // namespace engine::content
