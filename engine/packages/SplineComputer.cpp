/*
 * Evaluates a curve through control points and converts between percent, distance and position.
 * Each public query first gathers the points in world space with WorldPoints, then hands that
 * snapshot to PositionAt, so one query works on one consistent set. Percent is even per segment,
 * not per unit of length, so distance queries go through a table built by Sample, which DistanceAt
 * and PercentAt read in opposite directions. Nothing is cached: moved points count at once, but
 * every length or travel query rebuilds the table.
 */
#include "engine/packages/SplineComputer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_COMPONENT(SplineComputer, FIELDS(splineType, closed, worldSpace, points, controlPoints, samplesPerSegment));

Quat SplineSample::Rotation() const {
    return math::LookRotation(forward, up);
}

std::vector<Vec3> SplineComputer::WorldPoints() const {
    std::vector<Vec3> out;
    if (!controlPoints.empty()) {
        for (const Ref<Transform>& t : controlPoints)
            if (const Transform* p = t.Get()) out.push_back(p->Position());
        return out;
    }
    const Transform& self = GetTransform();
    for (const Vec3& p : points) out.push_back(worldSpace ? p : self.TransformPoint(p));
    return out;
}

int SplineComputer::PointCount() const {
    return controlPoints.empty() ? static_cast<int>(points.size()) : static_cast<int>(WorldPoints().size());
}

int SplineComputer::SegmentCount(size_t n) const {
    if (n < 2) return 0;
    // Closing adds the segment from the last point back to the first: four points give 3 segments
    // open and 4 closed.
    return static_cast<int>(closed ? n : n - 1);
}

Vec3 SplineComputer::GetPointPosition(int index) const {
    const std::vector<Vec3> pts = WorldPoints();
    if (index < 0 || index >= static_cast<int>(pts.size())) return Vec3(0.0f);
    return pts[static_cast<size_t>(index)];
}

void SplineComputer::SetPointPosition(int index, Vec3 world) {
    if (!controlPoints.empty()) {
        if (index >= 0 && index < static_cast<int>(controlPoints.size()))
            if (Transform* t = controlPoints[static_cast<size_t>(index)].Get()) {
                t->SetPosition(world);
                return;
            }
    } else if (index >= 0 && index < static_cast<int>(points.size())) {
        points[static_cast<size_t>(index)] = worldSpace ? world : GetTransform().InverseTransformPoint(world);
        return;
    }
    // Reached for an index out of range and also for a control point whose transform is gone.
    Log::Warning("Spline point {} does not exist on {}", index, Object().Path());
}

double SplineComputer::GetPointPercent(int index) const {
    const int segments = SegmentCount(WorldPoints().size());
    if (segments <= 0) return 0.0;
    // With five points, index 2 sits at 2/4 = 0.5 on an open curve and at 2/5 = 0.4 on a closed
    // one.
    return std::clamp(static_cast<double>(index) / segments, 0.0, 1.0);
}

Vec3 SplineComputer::PositionAt(const std::vector<Vec3>& pts, double percent) const {
    const size_t n = pts.size();
    if (n == 0) return GetTransform().Position();
    if (n == 1) return pts[0];
    const int segments = SegmentCount(n);
    // Closed curves wrap, so -0.25 becomes 0.75 and 1.0 becomes 0; open curves stop at the ends.
    const double p = closed ? percent - std::floor(percent) : std::clamp(percent, 0.0, 1.0);
    const double scaled = p * segments;
    // With 3 segments, percent 0.5 scales to 1.5, which is segment 1 at t = 0.5. Percent 1 on an
    // open curve scales to 3, and the cap turns that into segment 2 at t = 1 instead of a segment
    // past the end.
    const int seg = std::min(static_cast<int>(std::floor(scaled)), segments - 1);
    const float t = static_cast<float>(scaled - seg);
    auto at = [&](int i) -> Vec3 {
        if (closed)
            return pts[static_cast<size_t>(((i % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n))];
        return pts[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(n) - 1))];
    };
    const Vec3 p1 = at(seg), p2 = at(seg + 1);
    if (splineType == SplineType::Linear) return p1 + (p2 - p1) * t;
    // Open ends mirror the neighbour so the curve leaves the end point straight.
    const Vec3 p0 = (!closed && seg == 0) ? p1 + (p1 - p2) : at(seg - 1);
    const Vec3 p3 = (!closed && seg + 1 == static_cast<int>(n) - 1) ? p2 + (p2 - p1) : at(seg + 2);
    const float t2 = t * t, t3 = t2 * t;
    // Uniform Catmull-Rom polynomial: t = 0 yields p1 and t = 1 yields p2, so neighbouring
    // segments meet exactly at the control points, while p0 and p3 only shape the tangents.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

SplineSample SplineComputer::Evaluate(double percent) const {
    const std::vector<Vec3> pts = WorldPoints();
    SplineSample s;
    s.percent = closed ? percent - std::floor(percent) : std::clamp(percent, 0.0, 1.0);
    s.position = PositionAt(pts, s.percent);
    const int segments = SegmentCount(pts.size());
    if (segments > 0) {
        // The direction comes from the difference of two positions slightly before and after the
        // percent. On an open curve both are held inside [0, 1], making it one-sided at the ends;
        // on a closed one PositionAt wraps them across the seam.
        const double h = 1e-4;
        double a = s.percent - h, b = s.percent + h;
        if (!closed) {
            a = std::max(0.0, a);
            b = std::min(1.0, b);
        }
        const Vec3 d = PositionAt(pts, b) - PositionAt(pts, a);
        // Coinciding points give no usable direction, so the default forward stays.
        if (math::SqrMagnitude(d) > 1e-14f) s.forward = math::Normalized(d);
    }
    s.right = math::Normalized(math::Cross(math::Up(), s.forward));
    // A vertical forward is parallel to world up, which leaves the cross product without a
    // sideways direction; world right takes its place.
    if (math::SqrMagnitude(s.right) < 1e-10f) s.right = math::Right();
    s.up = math::Normalized(math::Cross(s.forward, s.right));
    return s;
}

void SplineComputer::Sample(const std::vector<Vec3>& pts, std::vector<double>& percents,
                            std::vector<double>& distances) const {
    const int segments = SegmentCount(pts.size());
    // Three segments at 16 samples make 48 steps and 49 table entries, since both ends are stored.
    // The outer max avoids a division by zero below.
    const int count = std::max(1, segments * std::max(1, samplesPerSegment));
    percents.resize(static_cast<size_t>(count) + 1);
    distances.resize(static_cast<size_t>(count) + 1);
    Vec3 previous = PositionAt(pts, 0.0);
    double total = 0.0;
    for (int i = 0; i <= count; ++i) {
        const double p = static_cast<double>(i) / count;
        const Vec3 q = (i == count && closed) ? PositionAt(pts, 0.0) : PositionAt(pts, p);
        if (i > 0) total += math::Distance(previous, q);
        previous = q;
        percents[static_cast<size_t>(i)] = p;
        distances[static_cast<size_t>(i)] = total;
    }
}

namespace {
double DistanceAt(const std::vector<double>& percents, const std::vector<double>& distances, double p) {
    // Finds the first sample beyond p, so p lies between entries i - 1 and i. Percents rise
    // strictly, which keeps the divisor above zero.
    auto it = std::upper_bound(percents.begin(), percents.end(), p);
    if (it == percents.begin()) return 0.0;
    if (it == percents.end()) return distances.back();
    const size_t i = static_cast<size_t>(it - percents.begin());
    const double k = (p - percents[i - 1]) / (percents[i] - percents[i - 1]);
    return distances[i - 1] + (distances[i] - distances[i - 1]) * k;
}
double PercentAt(const std::vector<double>& percents, const std::vector<double>& distances, double d) {
    // Coinciding points repeat a distance in the table; upper_bound steps past such a run. With
    // distances 0, 2, 4 at percents 0, 0.5, 1, d = 3 gives k = 0.5 and percent 0.75.
    auto it = std::upper_bound(distances.begin(), distances.end(), d);
    if (it == distances.begin()) return 0.0;
    if (it == distances.end()) return 1.0;
    const size_t i = static_cast<size_t>(it - distances.begin());
    const double span = distances[i] - distances[i - 1];
    const double k = span > 0.0 ? (d - distances[i - 1]) / span : 0.0;
    return percents[i - 1] + (percents[i] - percents[i - 1]) * k;
}
}  // namespace

double SplineComputer::CalculateLength(double from, double to) const {
    const std::vector<Vec3> pts = WorldPoints();
    if (SegmentCount(pts.size()) <= 0) return 0.0;
    std::vector<double> percents, distances;
    Sample(pts, percents, distances);
    // Percents are clamped, not wrapped, even on a closed curve, so that 1 means the full lap and
    // not the start.
    return std::fabs(DistanceAt(percents, distances, std::clamp(to, 0.0, 1.0)) -
                     DistanceAt(percents, distances, std::clamp(from, 0.0, 1.0)));
}

double SplineComputer::Travel(double from, double distance) const {
    const std::vector<Vec3> pts = WorldPoints();
    if (SegmentCount(pts.size()) <= 0) return std::clamp(from, 0.0, 1.0);
    std::vector<double> percents, distances;
    Sample(pts, percents, distances);
    const double total = distances.back();
    if (total <= 0.0) return std::clamp(from, 0.0, 1.0);
    double d =
        DistanceAt(percents, distances, closed ? from - std::floor(from) : std::clamp(from, 0.0, 1.0)) + distance;
    if (closed) {
        // On a lap of 10 units, 8 + 5 = 13 wraps to 3, and 1 - 4 = -3 becomes 7, because fmod
        // keeps the sign of its first argument.
        d = std::fmod(d, total);
        if (d < 0.0) d += total;
    } else {
        d = std::clamp(d, 0.0, total);
        // Exactly 1.0 is returned at the end, which SplineFollower relies on when it tests for
        // arrival.
        if (d >= total) return 1.0;
    }
    return PercentAt(percents, distances, d);
}

double SplineComputer::Project(Vec3 world) const {
    const std::vector<Vec3> pts = WorldPoints();
    const int segments = SegmentCount(pts.size());
    if (segments <= 0) return 0.0;
    // A coarse scan, then two finer scans around the best sample.
    double best = 0.0;
    // Four times finer than the distance samples: 3 segments at 16 samples give steps of 1/192.
    double step = 1.0 / (segments * std::max(1, samplesPerSegment) * 4);
    double lo = 0.0, hi = 1.0;
    for (int pass = 0; pass < 3; ++pass) {
        float bestDistance = math::Infinity;
        // The half step of slack keeps accumulated rounding from losing the last sample; the clamp
        // below brings an overshoot back to 1.
        for (double p = lo; p <= hi + step * 0.5; p += step) {
            const double q = std::clamp(p, 0.0, 1.0);
            const float d = math::SqrMagnitude(PositionAt(pts, q) - world);
            if (d < bestDistance) {
                bestDistance = d;
                best = q;
            }
        }
        // The next pass searches one step to each side of the best sample, with a step 32 times
        // smaller.
        lo = std::max(0.0, best - step);
        hi = std::min(1.0, best + step);
        step /= 32.0;
    }
    // On a closed curve 1 and 0 are the same point, so only 0 is reported.
    return closed && best >= 1.0 ? 0.0 : best;
}

}  // namespace engine
