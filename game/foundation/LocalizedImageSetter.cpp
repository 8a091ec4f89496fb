/*
 * Turns the stored language id into a Language once per enabling, then pushes the matching sprite
 * of each row into its image.
 */
#include "game/foundation/LocalizedImageSetter.h"

#include "engine/content/Reflect.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void LocalizedImageSetter::OnEnable() {
    // The cast does not check the id; an unknown one falls to the default case of
    // GetLocalizedSprite.
    currentLanguage = static_cast<Language>(keys::Get(keys::SelectedLanguage));
    SetLocalizedImages();
}

void LocalizedImageSetter::SetLocalizedImages() {
    for (const LocalizeImageData& row : imageData)
        if (engine::Image* image = row.imageToSet.Get()) image->SetSprite(row.GetLocalizedSprite(currentLanguage));
}

REFLECT_COMPONENT(LocalizedImageSetter, FIELDS(imageData, currentLanguage), OPERATIONS(SetLocalizedImages));

}  // namespace game
