#pragma once
// ScreenResolutionHandler: chooses between the two layouts of a scene's UI by the screen's aspect ratio, once, when
// it wakes (later rotations are not followed), and sets how every canvas scaler matches the screen.
//
// Layout choice (r = width / height):
//  - the screen may turn to a landscape orientation: r <= 1.35 (4:3 tablets) gives the narrow layout (Obj_ChangePos
//    moved, IphoneXObjectDisabler, match width); wider screens the wide layout (IphoneXObjectEnabler, match height);
//  - the screen may turn to a portrait orientation (this wins when both are allowed): r >= 0.69 gives the wide
//    layout and match height, narrower screens the narrow layout and match width;
//  - neither: no layout call, match width.
// The bounds are inclusive and compared in single precision, so a screen of exactly 69:100 counts as 0.69.
//
// `Instance` is the last handler woken.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class ScreenResolutionHandler final : public engine::Component {
    SOAK_COMPONENT(ScreenResolutionHandler)
public:
    static inline engine::Ref<ScreenResolutionHandler> Instance;

    /// Carried for the scenes that set it; not used.
    float referenceAspectRatio = 0.66f;
    /// Moved to Changedposition / Changedrotation by the narrow landscape layout. Optional.
    engine::Ref<engine::SceneObject> Obj_ChangePos;
    /// Carried for the scenes that set them; not used.
    engine::Ref<engine::SceneObject> CustomObjActivation;
    engine::Ref<engine::SceneObject> CustomObjDiActivation;
    /// Local position of Obj_ChangePos in the narrow landscape layout.
    engine::Vec3 Changedposition{0.0f};
    /// Local rotation of Obj_ChangePos in the narrow landscape layout, Euler degrees.
    engine::Vec3 Changedrotation{0.0f};
    /// Shown by the wide layout and hidden by the narrow one; either list may be empty.
    std::vector<engine::Ref<engine::SceneObject>> objectsToEnableIphoneX;
    /// Hidden by the wide layout and shown by the narrow one.
    std::vector<engine::Ref<engine::SceneObject>> objectsToDisableIphoneX;

    /// Runs the layout choice above and sets the match factor of every canvas scaler of the loaded scenes.
    void setCanvasScalers();
    /// The wide layout: shows objectsToEnableIphoneX, then hides objectsToDisableIphoneX.
    void IphoneXObjectEnabler();
    /// The narrow layout: hides objectsToEnableIphoneX, then shows objectsToDisableIphoneX.
    void IphoneXObjectDisabler();

protected:
    void OnWake() override;
};

}  // namespace game
