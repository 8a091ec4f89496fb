#pragma once
// Fade: steps the image on its object down from its present opacity by 0.05 every 0.2 s (scaled) while the opacity
// stays above 0, when it starts: set, wait, subtract. The last value it sets is the last positive step (about 0.05
// from opaque); it never sets 0 itself.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class Fade final : public engine::Component {
    SOAK_COMPONENT(Fade)
public:
    /// The image on this object, taken when it starts.
    engine::Ref<engine::Image> image;

protected:
    void OnStart() override;

private:
    engine::Routine Stepping();
};

}  // namespace game
