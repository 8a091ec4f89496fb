/*
 * Switches the character panel between its lists. Each Enable method first runs DisableAllTabs,
 * then shows its own panel and marker; the add-on ones also show their extras and name their kind
 * to AddonPurchases. That order matters, because DisableAllTabs resets the kind to None.
 * Separately, CheckAddonsOnPlayer decides which tab buttons can be seen.
 */
#include "game/frontend/TabSelection.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/AddonHandlerManager.h"
#include "game/frontend/AddonPurchases.h"
#include "game/frontend/AddonsHandler.h"
#include "game/frontend/EyesSelection.h"
#include "game/frontend/GlassesSelection.h"
#include "game/frontend/HairSelection.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The marker is the tab's first child; the count check keeps GetChild(0) from being asked of a tab
// with no children.
void SetMarker(const engine::Ref<engine::SceneObject>& tab, bool active) {
    if (!tab) return;
    if (tab->GetTransform().ChildCount() > 0) tab->GetTransform().GetChild(0)->Object().SetActive(active);
}

void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

// Gives an empty Ref both for an unset panel and for a panel that lacks the component.
template <class T>
engine::Ref<T> FindOn(const engine::Ref<engine::SceneObject>& panel) {
    return engine::Ref<T>(panel ? panel->GetComponent<T>() : nullptr);
}

}  // namespace

void TabSelection::OnWake() {
    glassesSelectionComponent = FindOn<GlassesSelection>(glassesSelection);
    hairSelectionComponent = FindOn<HairSelection>(hairSelection);
    eyesSelectionComponent = FindOn<EyesSelection>(eyesSelection);
}

void TabSelection::OnStart() {
    StartRoutine(OpenFirstTab());
}

// Opens the character tab one frame after the start, then waits a further 0.01 s before filtering
// the tab buttons by the model's handler.
engine::Routine TabSelection::OpenFirstTab() {
    co_await engine::NextFrame();
    EnablePlayerTab();
    co_await engine::Wait(0.01f);
    CheckAddonsOnPlayer();
}

void TabSelection::DisableAllTabs() {
    // Holds references to the members, so no Ref or vector is copied; the braced list they sit in
    // lives for the whole loop.
    struct Tab {
        const engine::Ref<engine::SceneObject>& panel;
        const std::vector<engine::Ref<engine::SceneObject>>& extras;
        const engine::Ref<engine::SceneObject>& tab;
    };
    for (const Tab& t : {Tab{glassesSelection, glassesSelectionObjectToEnable, glassesTab},
                         Tab{hairSelection, hairSelectionObjectToEnable, hairTab},
                         Tab{eyesSelection, eyesSelectionObjectToEnable, eyesTab}}) {
        // A panel counts as open when it and its parents are active. For one that is not, the
        // extras and marker are left as they are.
        if (!t.panel || !t.panel->ActiveInHierarchy()) continue;
        t.panel->SetActive(false);
        SetAll(t.extras, false);
        SetMarker(t.tab, false);
    }
    // Runs even if no panel was open, so the kind is None until an add-on tab names its own.
    if (addonPurchases) addonPurchases->SetAddonType(AddonType::None);
}

void TabSelection::EnablePlayerTab() {
    DisableAllTabs();
    SetActive(playerSelection, true);
    SetMarker(playerTab, true);
}

void TabSelection::EnableGlassesTab() {
    DisableAllTabs();
    SetActive(glassesSelection, true);
    // Zero means the kind is not yet all unlocked, so the extras are still of use. Otherwise they
    // are simply not turned on.
    if (GameSettings::AllGlassesUnlocked() == 0) SetAll(glassesSelectionObjectToEnable, true);
    SetMarker(glassesTab, true);
    // Has to follow DisableAllTabs, which would otherwise overwrite the kind with None.
    if (addonPurchases) addonPurchases->SetAddonType(AddonType::Glasses);
}

void TabSelection::EnableHairTab() {
    DisableAllTabs();
    SetActive(hairSelection, true);
    if (GameSettings::AllHairUnlocked() == 0) SetAll(hairSelectionObjectToEnable, true);
    SetMarker(hairTab, true);
    if (addonPurchases) addonPurchases->SetAddonType(AddonType::Hair);
}

void TabSelection::EnableEyesTab() {
    DisableAllTabs();
    SetActive(eyesSelection, true);
    if (GameSettings::AllEyesUnlocked() == 0) SetAll(eyesSelectionObjectToEnable, true);
    SetMarker(eyesTab, true);
    if (addonPurchases) addonPurchases->SetAddonType(AddonType::Eyes);
}

// Changes the tab buttons and not the panels. Without a current handler, the buttons keep whatever
// visibility they had.
void TabSelection::CheckAddonsOnPlayer() {
    AddonsHandler* handler =
        AddonHandlerManager::Instance ? AddonHandlerManager::Instance->GetCurrentAddonsHandler() : nullptr;
    if (!handler) return;
    SetActive(eyesTab, handler->canChangeEyeColor);
    SetActive(hairTab, handler->canChangeHairColor);
    SetActive(glassesTab, handler->hasGlasses);
}

REFLECT_COMPONENT(TabSelection,
                  FIELDS(playerTab, glassesTab, hairTab, eyesTab, playerSelection, glassesSelection,
                         glassesSelectionObjectToEnable, hairSelection, hairSelectionObjectToEnable, eyesSelection,
                         eyesSelectionObjectToEnable, addonPurchases, glassesSelectionComponent, hairSelectionComponent,
                         eyesSelectionComponent),
                  OPERATIONS(EnablePlayerTab, EnableGlassesTab, EnableHairTab, EnableEyesTab, CheckAddonsOnPlayer));

}  // namespace game
