/*
 * Turns slider changes into movement of the spline's control points and tracks the lane they are
 * in. OnStart records the centre layout, which ResetPoints restores later. SliderSlided compares
 * the new slider value with the last one and picks SlideLeft or SlideRight; short of a lane limit
 * these nudge the points through MovePoints, and past it they change currentPath and snap the
 * points. Both read child 0 without a check, so they may only be called after SliderSlided has
 * ruled out a missing or empty spline.
 */
#include "game/story/older/MovePlayerWithSlider.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

namespace game {

void MovePlayerWithSlider::OnStart() {
    // These lists are reflected fields and may already hold values. Clearing them first keeps
    // entry i matched to child i.
    startingXs.clear();
    startingYs.clear();
    startingZs.clear();
    startingPositions.clear();
    if (!splineParent) {
        engine::Log::Warning("MovePlayerWithSlider on {}: no splineParent; the slider moves nothing", Object().Path());
        return;
    }
    const engine::Transform& points = splineParent->GetTransform();
    for (int i = 0; i < points.ChildCount(); ++i) {
        // Local positions are recorded, so ResetPoints restores the layout relative to
        // splineParent even after that object has moved.
        const engine::Vec3 p = points.GetChild(i)->LocalPosition();
        startingXs.push_back(p.x);
        startingYs.push_back(p.y);
        startingZs.push_back(p.z);
        startingPositions.push_back(p);
    }
}

void MovePlayerWithSlider::SliderSlided() {
    // The old value is shifted before the new one is read, so the pair holds the values before and
    // after this change: 0.5 then 0.7 slides right, 0.7 then 0.6 slides left, and an equal value
    // moves nothing.
    previousSliderValue = currentSliderValue;
    if (engine::Slider* s = slider.Get()) {
        currentSliderValue = s->Value();
    } else if (!warnedNoSlider_) {
        warnedNoSlider_ = true;
        engine::Log::Warning("MovePlayerWithSlider on {}: no slider to read; every change moves left", Object().Path());
    }
    // Tested after the values are updated, so the pair stays current even with nothing to move. It
    // also guards the GetChild(0) in both slide methods.
    if (!splineParent || splineParent->GetTransform().ChildCount() == 0) return;
    if (slider && currentSliderValue > previousSliderValue) {
        SlideRight();
    } else if (!slider || currentSliderValue < previousSliderValue) {
        SlideLeft();
    }
}

void MovePlayerWithSlider::SlideLeft() {
    // The first point stands for the whole chute, and its z is read before the step, so the snap
    // comes one change after the limit is reached. In the right lane z = -48.9 only steps; if that
    // brings it to -48.75, the next leftward change snaps to the centre.
    const float z = splineParent->GetTransform().GetChild(0)->LocalPosition().z;
    switch (currentPath) {
        case MovementPath::RIGHT:
            if (z >= kRightToCentreZ) {
                currentPath = MovementPath::CENTER;
                ResetPoints();
                engine::Log::Error("Path is now centre");
            } else {
                MovePoints({-kSideStep, -kDipStep, 0.0f});
            }
            break;
        case MovementPath::CENTER:
            if (z >= kCentreToLeftZ) {
                currentPath = MovementPath::LEFT;
                TakePositionsOf(leftsplineParent);
                engine::Log::Error("Path is now left");
            } else {
                MovePoints({-kCentreStep, kDipStep, 0.0f});
            }
            break;
        case MovementPath::LEFT: break;
    }
}

void MovePlayerWithSlider::SlideRight() {
    // The same two limits as in SlideLeft, compared the other way round. In the centre lane a z
    // between them, such as -48.5, is a plain step in either direction.
    const float z = splineParent->GetTransform().GetChild(0)->LocalPosition().z;
    switch (currentPath) {
        case MovementPath::LEFT:
            if (z <= kCentreToLeftZ) {
                currentPath = MovementPath::CENTER;
                ResetPoints();
                engine::Log::Error("Path is now centre");
            } else {
                MovePoints({kSideStep, -kDipStep, 0.0f});
            }
            break;
        case MovementPath::CENTER:
            if (z <= kRightToCentreZ) {
                currentPath = MovementPath::RIGHT;
                TakePositionsOf(rightsplineParent);
                engine::Log::Error("Path is now right");
            } else {
                MovePoints({kCentreStep, kDipStep, 0.0f});
            }
            break;
        case MovementPath::RIGHT: break;
    }
}

// `offset` is in this component's axes (x along its right, y along its up); each point moves by that vector taken
// in its own axes, as the slide was authored.
void MovePlayerWithSlider::MovePoints(engine::Vec3 offset) {
    // offset.z is not used. The points' local z, which decides the lane changes, moves only
    // through the rotation of this component or of the points themselves.
    const engine::Vec3 move = GetTransform().Right() * offset.x + GetTransform().Up() * offset.y;
    const engine::Transform& points = splineParent->GetTransform();
    for (int i = 0; i < points.ChildCount(); ++i) points.GetChild(i)->Translate(move, engine::Transform::Space::Self);
}

void MovePlayerWithSlider::ResetPoints() {
    const engine::Transform& points = splineParent->GetTransform();
    // Bounded by both counts: a child added after OnStart has no recorded position and stays where
    // it is.
    for (int i = 0; i < points.ChildCount() && i < static_cast<int>(startingPositions.size()); ++i) {
        points.GetChild(i)->SetLocalPosition(startingPositions[i]);
    }
}

void MovePlayerWithSlider::TakePositionsOf(const engine::Ref<engine::SceneObject>& lane) {
    if (!lane) {
        engine::Log::Warning("MovePlayerWithSlider on {}: no lane positions; the chute stays", Object().Path());
        return;
    }
    const engine::Transform& points = splineParent->GetTransform();
    const engine::Transform& targets = lane->GetTransform();
    // Points and targets are paired by child index, and a point without a partner stays put. World
    // positions are copied because the two sets sit under different parents, whose local spaces
    // need not match.
    for (int i = 0; i < points.ChildCount() && i < targets.ChildCount(); ++i) {
        points.GetChild(i)->SetPosition(targets.GetChild(i)->Position());
    }
}

REFLECT_COMPONENT(MovePlayerWithSlider,
                  FIELDS(splineParent, leftsplineParent, rightsplineParent, slider, startingXs, startingYs, startingZs,
                         startingPositions, currentPath, currentSliderValue, previousSliderValue),
                  OPERATIONS(SliderSlided));

}  // namespace game
