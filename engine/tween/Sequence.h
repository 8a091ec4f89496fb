#pragma once
// Sequence: a tween made of tweens and callbacks laid out on one timeline. Make one with Tweens::NewSequence().
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(DoScale(t, 1.2f, 0.12f)).Append(DoScale(t, 1.0f, 0.04f)).AppendCallback([&] { done = true; });
//   s.Join(DoMoveY(t, 2.0f, 0.04f));   // runs with the previous entry
//
// Building: Append puts an entry at the end; Join at the start of the last tween added; Insert at a given time;
// Prepend at the start (everything else moves later). A tween's own delay moves it later on the timeline. Only a
// tween that has not started and is in no other sequence can be added, and only before the sequence starts
// (otherwise the call is refused with a warning). A nested tween with infinite loops plays once.
//
// Playing: the sequence drives its tweens (they no longer run by themselves); a nested tween reads its start value
// when the timeline first reaches it. Callbacks fire when the timeline passes their time (also going backwards in a
// yoyo loop). Restart loops rewind every nested tween to its start; incremental loops play like restart loops.
// Killing the sequence kills its tweens; a nested tween whose target is destroyed is skipped silently.
// Settings and controls are those of Tween (they return Tween&, so chain the building calls first).

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    /// At `atTime` seconds from the sequence's start. [>= 0]
    Sequence& Insert(float atTime, Tween tween);
    Sequence& Prepend(Tween tween);
    /// Empty time at the end. [>= 0]
    Sequence& AppendInterval(float seconds);
    /// Empty time at the start. [>= 0]
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenSystem;
    Sequence(uint32_t slot, uint64_t id) : Tween(slot, id) {}
};

}  // namespace engine
