/*
 * Turns the building calls of a sequence into entries on its core's timeline. Each call that takes
 * a tween resolves the sequence first and the tween second, does nothing if either is gone, and
 * leaves the placing to TweenSystem. Append inserts at the current duration, Join at the last
 * insert time, and the prepend calls shift the existing entries to free time at the front.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    TweenCore* s = Core();
    TweenCore* t = s ? TweenSystem::Get().Resolve(tween) : nullptr;
    if (t) TweenSystem::Get().Insert(*s, *t, s->duration, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenCore* s = Core();
    TweenCore* t = s ? TweenSystem::Get().Resolve(tween) : nullptr;
    if (t) TweenSystem::Get().Insert(*s, *t, s->lastInsertTime, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    TweenCore* s = Core();
    TweenCore* t = s ? TweenSystem::Get().Resolve(tween) : nullptr;
    if (t) TweenSystem::Get().Insert(*s, *t, atTime, "Insert");
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    TweenCore* s = Core();
    TweenCore* t = s ? TweenSystem::Get().Resolve(tween) : nullptr;
    if (!t) return *this;
    TweenSystem& system = TweenSystem::Get();
    // Checked before the shift: a refusal after it would leave the existing entries moved, with a
    // gap in front.
    if (!system.CanInsert(*s, *t, "Prepend")) return *this;
    // Makes room for the delay and all loops, but counts an endless tween as one pass: delay 0.5
    // and duration 1 with endless loops shift the rest by 1.5.
    system.Shift(*s, t->delay + (t->loops < 0 ? t->duration : t->FullDuration()));
    system.Insert(*s, *t, 0.0, "Prepend");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the duration grows: from 2, an interval of 0.5 puts the next Append at 2.5, while Join
    // still uses the unchanged last insert time.
    if (TweenCore* s = Core(); s && !s->startupDone && seconds > 0.0f) s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenCore* s = Core(); s && !s->startupDone && seconds > 0.0f) TweenSystem::Get().Shift(*s, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenCore* s = Core()) TweenSystem::Get().InsertCallback(*s, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (TweenCore* s = Core()) TweenSystem::Get().InsertCallback(*s, atTime, std::move(callback));
    return *this;
}

}  // namespace engine
