#pragma once
// SplineComputer: a curve through control points, the path of slide rides and other followers.
//
// Control points: either `controlPoints` (transforms, usually children, read again at every query, so points may
// move at run time) or else `points` (positions in the computer's local space, or world space with
// `worldSpace`). A Catmull-Rom curve passes through every point; Linear joins them with straight lines. With
// `closed` the last point joins the first.
// Percent: 0 at the first point, 1 at the last (the start again when closed); each segment between two points
// takes an equal share (point i sits at i / segments). Distances along the curve (Travel, CalculateLength) are
// measured on `samplesPerSegment` samples per segment.
// With fewer than 2 points every query returns the single point (or the computer's position) and length 0.

#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class SplineType { CatmullRom, Linear };
REFLECT_ENUM(SplineType, CatmullRom, Linear);

/// A point on the curve with its frame: forward along the curve, up (world up made square to forward), right.
struct SplineSample {
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    double percent = 0.0;
    Quat Rotation() const;
};

class SplineComputer final : public Component {
    SOAK_COMPONENT(SplineComputer)
public:
    SplineType splineType = SplineType::CatmullRom;
    bool closed = false;
    bool worldSpace = false;
    std::vector<Vec3> points;
    std::vector<Ref<Transform>> controlPoints;
    /// Samples per segment for distances. [>= 1]
    int samplesPerSegment = 16;

    int PointCount() const;
    /// World position of control point `index` (zero when out of range).
    Vec3 GetPointPosition(int index) const;
    /// Moves control point `index` to a world position (its transform, or its entry of `points`).
    void SetPointPosition(int index, Vec3 world);
    /// The percent at which control point `index` sits.
    double GetPointPercent(int index) const;

    SplineSample Evaluate(double percent) const;
    Vec3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
    /// Length in units between two percents (from <= to).
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    /// The percent reached by moving `distance` units from `from` (negative: backwards). Stops at the ends of an
    /// open curve; wraps on a closed one.
    double Travel(double from, double distance) const;
    /// The percent of the curve point nearest to `world`.
    double Project(Vec3 world) const;

private:
    std::vector<Vec3> WorldPoints() const;
    int SegmentCount(size_t pointCount) const;
    Vec3 PositionAt(const std::vector<Vec3>& pts, double percent) const;
    /// Cumulative distances at the sample percents.
    void Sample(const std::vector<Vec3>& pts, std::vector<double>& percents, std::vector<double>& distances) const;
};

}  // namespace engine
