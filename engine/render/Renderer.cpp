/*
 * Holds a renderer's materials as slots, each a shared handle plus a flag that tells whether the
 * material is this renderer's own copy. Content loading and the SetShared calls fill the slots;
 * GetMaterialAt swaps a shared material for a copy on first use and sets the flag. The shared
 * getters read whatever is in the slot, which is the copy once one was made.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine::content {

template <>
struct FieldCodec<MaterialSlots> {
    static void Read(MaterialSlots& out, const nlohmann::json& json, ReadContext& context) {
        std::vector<AssetRef<Material>> refs;
        ReadValue(refs, json, context);
        out.slots.clear();
        // An unset reference still takes a slot, so slot numbers match the content: three entries
        // with the middle one unset give three slots, the middle one null.
        for (const AssetRef<Material>& ref : refs)
            out.slots.push_back(
                {ref.IsSet() ? Material::HandleOf(context.Assets().GetMutable<Material>(ref.Name())) : nullptr, false});
    }
    // The handles are shared with the source. With the flag left on, GetMaterialAt on the clone
    // would return the source's instance, and a change would show on both.
    static void Copy(MaterialSlots& target, const MaterialSlots& source, const CloneMap&) {
        target = source;
        for (auto& slot : target.slots) slot.instance = false;  // the copy makes its own instances
    }
};

}  // namespace engine::content

namespace engine {

// The private slots are bound by hand to give them the content name "materials".
REFLECT_COMPONENT(Renderer, FIELDS(castShadows, receiveShadows, sortingOrder),
                  [](content::TypeBuilder<Self>& b) { b.Field("materials", &Self::materials_); });

bool Renderer::SlotInRange(int slot, const char* what) const {
    if (slot >= 0 && slot < MaterialCount()) return true;
    Log::Warning("{} slot {} is out of range on the {} of {} ({} slots)", what, slot, TypeName(), Object().Path(),
                 MaterialCount());
    return false;
}

// Out of range is silent here, unlike in SlotInRange, because SharedMaterial() on a renderer
// without slots is an ordinary question with the answer null.
Material* Renderer::SharedMaterialAt(int slot) const {
    if (slot < 0 || slot >= MaterialCount()) return nullptr;
    return materials_.slots[static_cast<size_t>(slot)].material.get();
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> out;
    for (const auto& s : materials_.slots) out.push_back(s.material.get());
    return out;
}

void Renderer::SetSharedMaterial(Material* material) {
    SetSharedMaterial(Material::HandleOf(material));
}

// Only slot 0 changes; further slots keep their materials. The flag is cleared, so the next
// GetMaterialAt(0) makes a copy.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.slots.empty()) materials_.slots.emplace_back();
    materials_.slots[0] = {std::move(material), false};
}

void Renderer::SetSharedMaterialAt(int slot, Material* material) {
    if (!SlotInRange(slot, "Material")) return;
    materials_.slots[static_cast<size_t>(slot)] = {Material::HandleOf(material), false};
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    // The new list is built aside because the instance check below reads the old slots, whose
    // handles also keep the given materials alive until the swap. Passing the result of
    // GetMaterials back in therefore makes no second copies.
    MaterialSlots slots;
    for (Material* m : materials) {
        // A material that already is this renderer's instance stays an instance.
        bool instance = false;
        for (const auto& s : materials_.slots)
            if (s.instance && s.material.get() == m) instance = true;
        slots.slots.push_back({Material::HandleOf(m), instance});
    }
    materials_ = std::move(slots);
}

Material* Renderer::GetMaterialAt(int slot) {
    if (!SlotInRange(slot, "Material")) return nullptr;
    MaterialSlots::Slot& s = materials_.slots[static_cast<size_t>(slot)];
    // A slot holding {Water, false} becomes {copy of Water, true}, and later calls skip this
    // block. An empty slot gets a new default material, so a slot in range ends up filled.
    if (!s.instance) {
        s.material = s.material ? Material::Instantiate(*s.material) : Material::Create("Default-Material (Instance)");
        s.instance = true;
    }
    return s.material.get();
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(GetMaterialAt(i));
    return out;
}

bool Renderer::IsInstanceAt(int slot) const {
    return slot >= 0 && slot < MaterialCount() && materials_.slots[static_cast<size_t>(slot)].instance;
}

std::string Renderer::MaterialName() const {
    const Material* m = SharedMaterial();
    return m ? m->name : std::string();
}

}  // namespace engine
