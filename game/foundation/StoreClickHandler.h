#pragma once
// StoreClickHandler: the coin wallet of a menu scene. It grants and spends coins on "TotalCoins", shows the change
// as a floating text, raises the coin-change event and keeps its balance labels in step.
//
// Singleton, newest wins: when a handler wakes, the scene object of the older `Instance` is destroyed, the new one
// becomes `Instance` and `coinsAddedEvent` starts afresh, so the listeners of the older event are dropped. When it
// starts it listens to the event with its own labels and shows the balance once.
//
// Spending never takes the balance below zero: decreaseCoins refuses a spend larger than the balance (see there).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/foundation/CoinAddedEvent.h"

namespace game {

class AnimateText;

class StoreClickHandler final : public engine::Component {
    SOAK_COMPONENT(StoreClickHandler)
public:
    static inline engine::Ref<StoreClickHandler> Instance;
    /// Raised with the signed change after every grant and spend of this wallet.
    static inline CoinAddedEvent coinsAddedEvent;

    /// Labels that show the balance in decimal.
    std::vector<engine::Ref<engine::Text>> coinsText;
    /// The floating change text ("250+", "-30"), shown 0.5 s after a change. Optional.
    engine::Ref<AnimateText> Coins_dnor_Text;
    /// Opened when a spend is refused, and by showNotEnoughCoinsDialog. Optional.
    engine::Ref<engine::SceneObject> notEnoughCoinsDialog;
    /// The watch-a-video-for-coins dialog. Optional.
    engine::Ref<engine::SceneObject> videoDialog;

    /// Adds `value` coins, flushes the store, shows the change text, plays the purchase sound and raises the event.
    void addPurchasedCoins(int value);
    /// Spends `value` coins (no flush), shows the change text and raises the event with -value. A spend larger than
    /// the balance, or a negative one, changes nothing: it is logged, the not-enough-coins dialog opens and the
    /// result is false (buttons ignore it; code can test it).
    bool decreaseCoins(int value);
    /// Writes the balance into every label; the argument is not used.
    void CoinsAdded(int addedAmount);
    void showNotEnoughCoinsDialog();
    void hideNotEnoughCoinsDialog();
    void playClickSound();
    void ShowPurchaseDialogIOS();

    /// The change text's format: the number then "+" for gains (25 -> "25+"), the number alone otherwise ("-25").
    static std::string ChangeText(int change);

protected:
    void OnWake() override;
    void OnStart() override;

private:
    engine::Routine ShowChange(int change);
};

}  // namespace game
