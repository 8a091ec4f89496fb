#pragma once
// LocalizedImageSetter: swaps worded pictures for the stored language. When enabled it reads "SelectedLanguage"
// (an id other than 0..2 shows the English pictures) and applies its table; a language change shows on the next
// enabling.

#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/Language.h"
#include "game/foundation/LocalizeImageData.h"

namespace game {

class LocalizedImageSetter final : public engine::Component {
    SOAK_COMPONENT(LocalizedImageSetter)
public:
    std::vector<LocalizeImageData> imageData;
    /// The language read when last enabled.
    Language currentLanguage = Language::English;

    /// Sets every row's image to its picture for `currentLanguage`.
    void SetLocalizedImages();

protected:
    void OnEnable() override;
};

}  // namespace game
