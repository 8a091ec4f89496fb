/*
 * Dresses a character by switching scene objects on and off. Randomize first draws an index from
 * each list, then hides every piece and shows the drawn ones. An index of -1 stands for an empty
 * list and passes through without effect. The drawn shirt decides whether the drawn legs are used
 * at all.
 */
#include "game/waves/KidOutfitRandomizer.h"

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/SceneShortcuts.h"

namespace game {

namespace {

template <class Piece>
int Draw(const std::vector<Piece>& pieces) {
    // The result is used directly as an index, which relies on Range leaving out its upper bound:
    // three pieces give 0, 1 or 2.
    return pieces.empty() ? -1 : engine::Random::Range(0, static_cast<int>(pieces.size()));
}

template <class Piece>
void ShowDrawn(const std::vector<Piece>& pieces, int index) {
    if (index >= 0) Show(pieces[index].associatedObject, true);
}

template <class Piece>
void HideAll(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) Show(piece.associatedObject, false);
}

}  // namespace

void KidOutfitRandomizer::Randomize() {
    const int shirt = Draw(shirts);
    const int leg = Draw(legs);
    const int hairIndex = Draw(hair);
    const int foot = Draw(feet);
    const int glass = Draw(glasses);
    // Clears whatever was showing before, so that a second call does not layer one outfit over
    // another.
    DisableAll();
    ShowDrawn(shirts, shirt);
    // The index test must come first, since -1 would read outside the list; without a shirt the
    // legs are shown.
    if (shirt >= 0 && shirts[shirt].noLegsRequired) {
        Show(shirts[shirt].skirt, true);
    } else {
        ShowDrawn(legs, leg);
    }
    ShowDrawn(hair, hairIndex);
    ShowDrawn(feet, foot);
    if (engine::Random::Value() > 0.5f) ShowDrawn(glasses, glass);
}

void KidOutfitRandomizer::DisableAll() {
    DisableAllFeet();
    DisableAllHair();
    DisableAllLegs();
    DisableAllShirts();
    DisableAllGlasses();
}

void KidOutfitRandomizer::DisableAllFeet() {
    HideAll(feet);
}
void KidOutfitRandomizer::DisableAllHair() {
    HideAll(hair);
}
void KidOutfitRandomizer::DisableAllLegs() {
    HideAll(legs);
}
void KidOutfitRandomizer::DisableAllShirts() {
    HideAll(shirts);
    // Skirts belong to the shirt entries, so they are hidden here; otherwise one from an earlier
    // draw would stay on under a shirt that uses legs.
    for (const ShirtStr& shirt : shirts) Show(shirt.skirt, false);
}
void KidOutfitRandomizer::DisableAllGlasses() {
    HideAll(glasses);
}

REFLECT_RECORD(KidOutfitRandomizer::ShirtStr, FIELDS(associatedObject, noLegsRequired, skirt));
REFLECT_RECORD(KidOutfitRandomizer::PieceStr, FIELDS(associatedObject));
REFLECT_COMPONENT(KidOutfitRandomizer, FIELDS(shirts, legs, hair, feet, glasses),
                  OPERATIONS(Randomize, DisableAll, DisableAllFeet, DisableAllHair, DisableAllLegs, DisableAllShirts,
                             DisableAllGlasses));

}  // namespace game
