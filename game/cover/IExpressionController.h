#pragma once
// IExpressionController: what the player's animation state machine asks of the character's face when it comes back
// to cover after shooting. Found on the same scene object as the state machine; the caller does not wait for the
// expression.

namespace game {

class IExpressionController {
public:
    virtual ~IExpressionController() = default;
    /// A happy reaction (a clean shot).
    virtual void PlayHappyExpression() = 0;
    /// An upset reaction (hit while leaning out).
    virtual void PlayAngryExpression() = 0;
};

}  // namespace game
