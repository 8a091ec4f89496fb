#pragma once
// AddonsHandler: the glasses, eye material and hair material a character model wears, on every model that can wear
// them (menus and every mode). Whenever the model is enabled it wears the saved selection ("SelectedGlassesId",
// "SelectedEyeMaterial", "SelectedHairColor"); the add-on shop asks it again after each change.
//
// Defaults: the eye and hair materials the model had before it first wore anything are recorded once, at its first
// enabling, and every application starts from them; so a model never takes a selection for its default, and an id
// this model does not carry shows the default. The shop's preview of an item not owned yet is applied on top of the
// saved selection and never stored.

#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/frontend/AddonType.h"

namespace engine {
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class AddonsHandler final : public engine::Component {
    SOAK_COMPONENT(AddonsHandler)
public:
    struct Glasses {
        SOAK_RECORD(Glasses)
        std::string name;
        /// 0 means none.
        int id = 0;
        /// The glasses model, a child of the character, normally inactive.
        engine::Ref<engine::SceneObject> associatedObject;
    };
    struct Eye {
        SOAK_RECORD(Eye)
        std::string name;
        int id = 0;
        engine::AssetRef<engine::Material> eyeMaterial;
    };
    struct Hair {
        SOAK_RECORD(Hair)
        std::string name;
        int id = 0;
        /// Carried for the artists; not read.
        engine::Color hairColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color hairEmissionColor{0.0f, 0.0f, 0.0f, 1.0f};
        engine::AssetRef<engine::Material> hairMat;
    };

    bool hasGlasses = false;
    std::vector<Glasses> glasses;
    bool canChangeEyeColor = false;
    std::vector<Eye> eyes;
    engine::Ref<engine::SkinnedMeshRenderer> eyeRenderer;
    /// Slot of the eye material in the eye renderer. [>= 0]
    int eyeMaterialIndex = 1;
    bool canChangeHairColor = false;
    std::vector<Hair> hair;
    /// The hair renderer; hairMeshRenderer is used when there is no skinned one.
    engine::Ref<engine::SkinnedMeshRenderer> hairRenderer;
    engine::Ref<engine::MeshRenderer> hairMeshRenderer;
    /// Development: these ids instead of the saved ones.
    bool testing = false;
    int glassesId = 0;
    int eyesId = 0;
    int hairId = 0;

    /// Back to the recorded defaults, then the saved glasses, eyes and hair.
    void CheckAllAddons();
    /// CheckAllAddons, then item `id` of `type` on top (a shop preview; nothing is stored).
    void PreviewAddon(AddonType type, int id);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void RecordDefaults();
    void ApplyGlasses(int id);
    void ApplyEyes(int id);
    void ApplyHair(int id);
    engine::Renderer* HairTarget() const;

    bool defaultsRecorded_ = false;
    engine::Material* _defaultEyeMaterial = nullptr;
    engine::Material* _defaultHairMat = nullptr;
};

}  // namespace game
