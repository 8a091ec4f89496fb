/*
 * Picks one of a row's three sprites by language and returns a reference into the row, so the
 * result lives only as long as the row.
 */
#include "game/foundation/LocalizeImageData.h"

#include "engine/content/Reflect.h"

namespace game {

const engine::AssetRef<engine::Sprite>& LocalizeImageData::GetLocalizedSprite(Language language) const {
    switch (language) {
        case Language::Vietnamese: return vietnameseSprite;
        case Language::Chinese: return chineseSprite;
        default: return englishSprite;
    }
}

REFLECT_RECORD(LocalizeImageData, FIELDS(imageToSet, englishSprite, chineseSprite, vietnameseSprite));

}  // namespace game
