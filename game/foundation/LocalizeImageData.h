#pragma once
// LocalizeImageData: one worded picture and its three language versions, a row of LocalizedImageSetter's table.

#include "engine/content/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/Language.h"

namespace game {

struct LocalizeImageData {
    SOAK_RECORD(LocalizeImageData)

    /// The image whose picture is swapped. Rows without one are skipped.
    engine::Ref<engine::Image> imageToSet;
    engine::AssetRef<engine::Sprite> englishSprite;
    engine::AssetRef<engine::Sprite> chineseSprite;
    engine::AssetRef<engine::Sprite> vietnameseSprite;

    /// Vietnamese for 2, Chinese for 1, English for every other id.
    const engine::AssetRef<engine::Sprite>& GetLocalizedSprite(Language language) const;
};

}  // namespace game
