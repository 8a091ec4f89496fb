/*
 * Fills the two registries with the UI module's types: the components, and the sprite asset kind.
 * Both functions only add to the registry they are given and keep no state of their own. A new
 * widget has to be included and added here as well as reflected in its own source file.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Selectable and Graphic are not added themselves; Toggle, Slider and Text bring in their fields
// through REFLECT_BASE.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<CanvasGroup>();
    registry.Add<GraphicRaycaster>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<TextMesh>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<ToggleGroup>();
    registry.Add<Slider>();
    registry.Add<ScrollRect>();
    registry.Add<InputField>();
    registry.Add<EventTrigger>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<GridLayoutGroup>();
}

void RegisterUiAssetKinds(AssetRegistry& assets) {
    // Sprite carries its kind name and its JSON reader as static members.
    assets.RegisterKind<Sprite>();
}

}  // namespace engine
