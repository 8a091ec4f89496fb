/*
 * Dresses a character model in glasses, an eye material and a hair material. Each pass first
 * strips the model back to its defaults and then applies the ids from the saved settings, or the
 * test ids when testing is set. Enabling the model registers it as the one on display, records the
 * defaults and runs the first pass. A shop preview is a normal pass with one item laid over it, so
 * the next pass removes it.
 */
#include "game/frontend/AddonsHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/AddonHandlerManager.h"

namespace game {

namespace {

// Returns a pointer into the vector, valid only while the vector is unchanged, or null when no row
// matches. The first of two equal ids wins.
template <class Row>
const Row* FirstWithId(const std::vector<Row>& rows, int id) {
    for (const Row& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace

void AddonsHandler::OnEnable() {
    if (AddonHandlerManager::Instance) AddonHandlerManager::Instance->RegisterCurrentAddonsHandler(this);
    // Must come before CheckAllAddons, which replaces the materials; recorded afterwards, the worn
    // selection would become the default.
    RecordDefaults();
    CheckAllAddons();
}

void AddonsHandler::OnStart() {
    CheckAllAddons();
}

engine::Renderer* AddonsHandler::HairTarget() const {
    if (hairRenderer) return hairRenderer.Get();
    return hairMeshRenderer.Get();
}

void AddonsHandler::RecordDefaults() {
    // Later enablings stop here, because by then the renderers may already carry a selected
    // material.
    if (defaultsRecorded_) return;
    defaultsRecorded_ = true;
    if (canChangeEyeColor && eyeRenderer) _defaultEyeMaterial = eyeRenderer->SharedMaterialAt(eyeMaterialIndex);
    if (canChangeHairColor) {
        if (hairMeshRenderer)
            _defaultHairMat = hairMeshRenderer->SharedMaterial();
        else if (hairRenderer)
            _defaultHairMat = hairRenderer->SharedMaterial();
    }
}

// Resetting comes first because the Apply methods return without touching the model when an id has
// no usable row, which leaves the default showing. With a saved eye id of 7 and rows 1 to 3, for
// example, the default eyes stay.
void AddonsHandler::CheckAllAddons() {
    for (const Glasses& pair : glasses)
        if (pair.associatedObject) pair.associatedObject->SetActive(false);
    if (canChangeEyeColor && eyeRenderer && _defaultEyeMaterial)
        eyeRenderer->SetSharedMaterialAt(eyeMaterialIndex, _defaultEyeMaterial);
    engine::Renderer* hairTarget = HairTarget();
    if (canChangeHairColor && hairTarget && _defaultHairMat) hairTarget->SetSharedMaterial(_defaultHairMat);

    ApplyGlasses(testing ? glassesId : GameSettings::SelectedGlasses());
    ApplyEyes(testing ? eyesId : GameSettings::SelectedEyesMaterial());
    ApplyHair(testing ? hairId : GameSettings::SelectedHairColor());
}

void AddonsHandler::PreviewAddon(AddonType type, int id) {
    CheckAllAddons();
    switch (type) {
        case AddonType::Glasses:
            // Each pair of glasses is its own object, so the saved pair must be hidden or it would
            // show together with the previewed one. Eyes and hair need no such step, as the new
            // material replaces the old.
            for (const Glasses& pair : glasses)
                if (pair.associatedObject) pair.associatedObject->SetActive(false);
            ApplyGlasses(id);
            break;
        case AddonType::Eyes: ApplyEyes(id); break;
        case AddonType::Hair: ApplyHair(id); break;
        case AddonType::None: break;
    }
}

// An id of 0 or less normally means no glasses and ends here; while testing, it is still looked
// up, so a row with id 0 can be tried.
void AddonsHandler::ApplyGlasses(int id) {
    if (!hasGlasses || glasses.empty() || (id <= 0 && !testing)) return;
    const Glasses* pair = FirstWithId(glasses, id);
    if (!pair || !pair->associatedObject) return;
    pair->associatedObject->SetActive(true);
    engine::Log::Info("AddonsHandler: glasses {}", pair->associatedObject->Path());
}

// Only the slot at eyeMaterialIndex is written, the same slot the default was read from.
void AddonsHandler::ApplyEyes(int id) {
    if (!canChangeEyeColor || eyes.empty() || !eyeRenderer || (id <= 0 && !testing)) return;
    const Eye* eye = FirstWithId(eyes, id);
    if (!eye || !eye->eyeMaterial) return;
    eyeRenderer->SetSharedMaterialAt(eyeMaterialIndex, eye->eyeMaterial.Get());
}

// The look comes entirely from the row's material; its two colour fields play no part.
void AddonsHandler::ApplyHair(int id) {
    engine::Renderer* target = HairTarget();
    if (!canChangeHairColor || hair.empty() || !target || (id <= 0 && !testing)) return;
    const Hair* row = FirstWithId(hair, id);
    if (!row || !row->hairMat) return;
    target->SetSharedMaterial(row->hairMat.Get());
    engine::Log::Info("AddonsHandler: hair {}", row->hairMat->name);
}

REFLECT_RECORD(AddonsHandler::Glasses, FIELDS(name, id, associatedObject));
REFLECT_RECORD(AddonsHandler::Eye, FIELDS(name, id, eyeMaterial));
REFLECT_RECORD(AddonsHandler::Hair, FIELDS(name, id, hairColor, hairEmissionColor, hairMat));

// The recorded defaults are left out of the fields, as they are taken from the renderers at run
// time.
REFLECT_COMPONENT(AddonsHandler,
                  FIELDS(hasGlasses, glasses, canChangeEyeColor, eyes, eyeRenderer, eyeMaterialIndex,
                         canChangeHairColor, hair, hairRenderer, hairMeshRenderer, testing, glassesId, eyesId, hairId),
                  RULES(AtLeast(eyeMaterialIndex, 0)), OPERATIONS(CheckAllAddons));

}  // namespace game
