#pragma once
// The markers a waves level's scenery carries: standing spots for regular enemies (DestinationPoint), standing spots
// for bosses (BossDestinationPoint) and the spawn points later enemies walk in from (SpawnPoint). Each hides its own
// mesh when it starts; the two kinds of standing spot become free whenever their object is enabled.

#include "engine/core/Component.h"

namespace game {

class DestinationPoint final : public engine::Component {
    SOAK_COMPONENT(DestinationPoint)
public:
    bool IsEmpty() const { return isEmpty_; }
    void FillPoint() { isEmpty_ = false; }
    void EmptyPoint() { isEmpty_ = true; }

protected:
    void OnEnable() override { isEmpty_ = true; }
    void OnStart() override;

private:
    bool isEmpty_ = true;
};

class BossDestinationPoint final : public engine::Component {
    SOAK_COMPONENT(BossDestinationPoint)
public:
    bool IsEmpty() const { return isEmpty_; }
    void FillPoint() { isEmpty_ = false; }
    void EmptyPoint() { isEmpty_ = true; }

protected:
    void OnEnable() override { isEmpty_ = true; }
    void OnStart() override;

private:
    bool isEmpty_ = true;
};

class SpawnPoint final : public engine::Component {
    SOAK_COMPONENT(SpawnPoint)
protected:
    void OnStart() override;
};

}  // namespace game
