#pragma once
// Image: a sprite on a rectangle, with a fill amount for bars and radial timers.

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
REFLECT_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
REFLECT_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

class Image final : public Graphic {
    SOAK_COMPONENT(Image)
public:
    /// The picture ("sprite:coin" in content). Empty: a plain coloured rectangle.
    AssetRef<Sprite> sprite;
    /// How the sprite fills the rect (not "type": that key names the component in content).
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Fill starts at the top (radial) or the right/top (linear) instead of the default side.
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// The name of the picture shown ("" for none): what game code compares sprites by.
    const std::string& SpriteName() const { return sprite.Name(); }
    /// Shows the sprite named `name` ("" for none). An unknown name logs an error and shows nothing.
    void SetSprite(const std::string& name);
    void SetSprite(const AssetRef<Sprite>& picture) { sprite = picture; }

    /// How much of a Filled image shows. [0, 1]: the setter clamps.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    /// Sizes the rect to the sprite's pixel size. Without a sprite (or a rect) it logs a warning and changes nothing.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;  // content name "fillAmount"
};

}  // namespace engine
