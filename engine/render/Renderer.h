#pragma once
// Renderer: what every drawn thing shares (mesh, skinned mesh, trail and line renderers): the enabled flag (the
// component's own), the materials by slot, a property block, shadow flags and a sorting order. Headless nothing is
// drawn; the state is what the game reads and writes.
//
// Materials by slot:
// - Shared materials (SharedMaterial, SharedMaterials, SetSharedMaterial...): the assets themselves; a change to
//   one shows on every renderer that uses it.
// - Instance materials (GetMaterial, GetMaterials): the first call makes this renderer's own copy of the slot
//   ("<name> (Instance)") and puts it in the slot; later calls return the same copy. Changing it changes only this
//   renderer. SetMaterial(s) puts the given materials in the slots as they are.
// A slot out of range reads null and is refused on write (logged). Content: "materials": ["material:Water", ...].
// Instantiate copies the slots: the copy shares the same materials and makes its own instances on first use.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

/// The material slots of a renderer (a content field: an array of "material:<name>").
struct MaterialSlots {
    struct Slot {
        std::shared_ptr<Material> material;
        bool instance = false;  ///< this renderer's own copy
    };
    std::vector<Slot> slots;
};

class Renderer : public Component {
    SOAK_COMPONENT(Renderer)
public:
    bool castShadows = true;
    bool receiveShadows = true;
    /// Draw order among transparent renderers; higher draws later.
    int sortingOrder = 0;

    int MaterialCount() const { return static_cast<int>(materials_.slots.size()); }

    // Shared materials.
    Material* SharedMaterial() const { return SharedMaterialAt(0); }
    Material* SharedMaterialAt(int slot) const;
    std::vector<Material*> SharedMaterials() const;
    /// Slot 0 (made when there is none).
    void SetSharedMaterial(Material* material);
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterialAt(int slot, Material* material);
    /// Replaces every slot (the count follows the list).
    void SetSharedMaterials(const std::vector<Material*>& materials);

    // Instance materials.
    Material* GetMaterial() { return GetMaterialAt(0); }
    Material* GetMaterialAt(int slot);
    std::vector<Material*> GetMaterials();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }
    /// Whether the slot holds this renderer's own instance.
    bool IsInstanceAt(int slot) const;
    /// The name of the slot-0 material ("" for none).
    std::string MaterialName() const;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

    /// Enabled and on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

private:
    bool SlotInRange(int slot, const char* what) const;

    MaterialSlots materials_;  // content: "materials"
    MaterialPropertyBlock block_;
};

}  // namespace engine
