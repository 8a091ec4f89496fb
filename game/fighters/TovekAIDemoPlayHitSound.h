#pragma once
// TovekAIDemo::PlayHitSound: a demo melee hit sound. When an object tagged "Player" enters this trigger while the
// swing flag (`flagAttack`) is set and the sound is not already playing, `hitSound` plays.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game::TovekAIDemo {

class FlagAttack;

class PlayHitSound final : public engine::Component {
    SOAK_COMPONENT(PlayHitSound)
public:
    engine::Ref<engine::AudioSource> hitSound;
    engine::Ref<FlagAttack> flagAttack;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game::TovekAIDemo
