#pragma once
// TovekAICulling: the scene's distance culler as the fighter core sees it. The culler component derives from it
// and makes itself `active` while it is the scene's one culler; the fighter registers in `normal` and `alert`,
// unregisters in every other state and on death, and asks CheckAgent for CheckDistanceCulling. With no active
// culler the fighter skips all of this.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TovekAI;

class TovekAICulling : public engine::Component {
public:
    /// The culler fighters register with; empty when the scene has none.
    static inline engine::Ref<TovekAICulling> active;

    /// Adds the fighter (no duplicates).
    virtual void AddAgent(TovekAI& agent) = 0;
    /// Removes the fighter; it is not re-activated.
    virtual void RemoveAgent(TovekAI& agent) = 0;
    /// Whether the fighter is registered.
    virtual bool CheckAgent(const TovekAI& agent) const = 0;
};

}  // namespace game
