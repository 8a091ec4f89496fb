/*
 * Picks a narrow or wide UI layout from the screen's aspect ratio and applies it to two object
 * lists and to the canvas scalers. Waking publishes the instance and runs setCanvasScalers, which
 * tests the landscape case, then the portrait case, and lets the later one overwrite the match
 * factor and the lists' state. The scalers are written once at the end, with the final factor.
 */
#include "game/foundation/ScreenResolutionHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

namespace {

/// Landscape screens up to this width / height ratio get the narrow layout.
constexpr float kNarrowLandscapeMax = 1.35f;
/// Portrait screens from this width / height ratio on get the wide layout.
constexpr float kWidePortraitMin = 0.69f;

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    // Unset entries are skipped, and an empty list does nothing.
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

void ScreenResolutionHandler::OnWake() {
    Instance = SelfRef<ScreenResolutionHandler>();
    setCanvasScalers();
}

void ScreenResolutionHandler::setCanvasScalers() {
    using engine::Screen;
    // The casts force a floating-point division: 1024 x 768 gives 1.333, which is narrow in
    // landscape, while 1920 x 1080 gives 1.778, which is wide.
    const float r = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    float match = 0.0f;
    if (Screen::AutorotateToLandscapeLeft() || Screen::AutorotateToLandscapeRight()) {
        if (r <= kNarrowLandscapeMax) {
            if (Obj_ChangePos) {
                engine::Transform& t = Obj_ChangePos->GetTransform();
                // Absolute local values, not offsets, so running the operation again leaves the
                // object in the same place.
                t.SetLocalPosition(Changedposition);
                t.SetLocalEulerAngles(Changedrotation);
            }
            IphoneXObjectDisabler();
            match = 0.0f;
        } else {
            IphoneXObjectEnabler();
            match = 1.0f;
        }
    }
    // A separate if rather than an else, so portrait has the last word when both orientations are
    // allowed. For example, 1080 x 1920 gives 0.5625, below 0.69, and ends with match 0.
    if (Screen::AutorotateToPortrait() || Screen::AutorotateToPortraitUpsideDown()) {
        if (r >= kWidePortraitMin) {
            IphoneXObjectEnabler();
            match = 1.0f;
        } else {
            IphoneXObjectDisabler();
            match = 0.0f;
        }
    }
    for (engine::CanvasScaler* scaler : GetEngine().FindObjectsOfType<engine::CanvasScaler>(true))
        scaler->matchWidthOrHeight = match;
}

void ScreenResolutionHandler::IphoneXObjectEnabler() {
    SetAllActive(objectsToEnableIphoneX, true);
    // Hiding comes second, so an object that is in both lists ends up hidden; in
    // IphoneXObjectDisabler the same object ends up shown.
    SetAllActive(objectsToDisableIphoneX, false);
}

void ScreenResolutionHandler::IphoneXObjectDisabler() {
    SetAllActive(objectsToEnableIphoneX, false);
    SetAllActive(objectsToDisableIphoneX, true);
}

REFLECT_COMPONENT(ScreenResolutionHandler,
                  FIELDS(referenceAspectRatio, Obj_ChangePos, CustomObjActivation, CustomObjDiActivation,
                         Changedposition, Changedrotation, objectsToEnableIphoneX, objectsToDisableIphoneX),
                  OPERATIONS(setCanvasScalers, IphoneXObjectEnabler, IphoneXObjectDisabler));

}  // namespace game
