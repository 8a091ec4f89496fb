#pragma once
// The small trigger components of the older story levels, each on a trigger collider of the level scenery:
//  - slideTrigger: the on-foot player reaching the slide's top sets up the gameplay once.
//  - SlideEnd: the rider reaching the slide's foot hands over to the on-foot player in the pool after 0.5 s and
//    switches the end's parent off after 1.5 s.
//  - SlideHurdle: an obstacle on the chute; it does nothing itself.
//  - vehicalinPooltrigger: the jeep driven into the pool fails the level 2.5 s later.
//  - CoinsHandler: a coin the player walks through pays 1 coin, once.
//  - GetInJeepHandler: the jeep's door; the get-in button shows while the player stands in it.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class slideTrigger final : public engine::Component {
    SOAK_COMPONENT(slideTrigger)
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class SlideEnd final : public engine::Component {
    SOAK_COMPONENT(SlideEnd)
public:
    static constexpr float kHandOverDelay = 0.5f;
    static constexpr float kSwitchOffDelay = 1.5f;

    void SetRFPSInPool();
    void offtrigger();

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool reached_ = false;
};

class SlideHurdle final : public engine::Component {
    SOAK_COMPONENT(SlideHurdle)
};

class vehicalinPooltrigger final : public engine::Component {
    SOAK_COMPONENT(vehicalinPooltrigger)
public:
    static constexpr float kFailDelay = 2.5f;

    void FailLevel();

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class CoinsHandler final : public engine::Component {
    SOAK_COMPONENT(CoinsHandler)
public:
    static constexpr float kParticlesSeconds = 2.5f;

    engine::TemplateRef coinsParticlesPrefab;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class GetInJeepHandler final : public engine::Component {
    SOAK_COMPONENT(GetInJeepHandler)
public:
    engine::Ref<engine::SceneObject> carButton;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
