#pragma once
// RaySlabs: whether a ray crosses an axis-aligned box, the test the ray queries make at every node of the broadphase
// tree. It gives btRayAabb2's answer (lambda_min 0) from the same products, without its early exits: the walk then
// does not stall on branches it cannot predict. Per axis, the near and far distances are the smaller and the larger
// of the two slab distances, which is what btRayAabb2's choice by the direction's sign picks. Internal to
// engine/physics; tests/engine/physics/RaySlabsTest.cpp holds both versions to Bullet's.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_world {

class RaySlabs {
public:
    /// `inverse`: 1 / the unit direction per axis (a large number where the direction is 0), as Bullet's ray
    /// callbacks hold it; `lambdaMax`: the ray's length.
    RaySlabs(const btVector3& from, const btVector3& inverse, float lambdaMax)
        : from_(from), inverse_(inverse), lambdaMax_(lambdaMax) {
#if defined(__SSE2__)
        from4_ = _mm_setr_ps(from.getX(), from.getY(), from.getZ(), 0.0f);
        inverse4_ = _mm_setr_ps(inverse.getX(), inverse.getY(), inverse.getZ(), 0.0f);
#endif
    }

    bool Crosses(const btVector3& boxMin, const btVector3& boxMax) const {
#if defined(__SSE2__)
        return CrossesWide(boxMin, boxMax);
#else
        return CrossesScalar(boxMin, boxMax);
#endif
    }

    bool CrossesScalar(const btVector3& boxMin, const btVector3& boxMax) const {
        float enter = -std::numeric_limits<float>::infinity();
        float exit = std::numeric_limits<float>::infinity();
        for (int axis = 0; axis < 3; ++axis) {
            const float a = (boxMin[axis] - from_[axis]) * inverse_[axis];
            const float b = (boxMax[axis] - from_[axis]) * inverse_[axis];
            enter = std::max(enter, std::min(a, b));
            exit = std::min(exit, std::max(a, b));
        }
        return Open(enter, exit);
    }

#if defined(__SSE2__)
    bool CrossesWide(const btVector3& boxMin, const btVector3& boxMax) const {
        const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(boxMin), from4_), inverse4_);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(boxMax), from4_), inverse4_);
        __m128 near = _mm_min_ps(a, b), far = _mm_max_ps(a, b);
        // Lane 3 is no axis: it takes z's value before the lanes are reduced.
        near = _mm_shuffle_ps(near, near, _MM_SHUFFLE(2, 2, 1, 0));
        far = _mm_shuffle_ps(far, far, _MM_SHUFFLE(2, 2, 1, 0));
        near = _mm_max_ps(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(1, 0, 3, 2)));
        far = _mm_min_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(1, 0, 3, 2)));
        const float enter = _mm_cvtss_f32(_mm_max_ss(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(0, 0, 0, 1))));
        const float exit = _mm_cvtss_f32(_mm_min_ss(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(0, 0, 0, 1))));
        return Open(enter, exit);
    }
#endif

private:
    bool Open(float enter, float exit) const {
        return (enter <= exit) & (enter < lambdaMax_) & (exit > 0.0f);
    }

    btVector3 from_, inverse_;
    float lambdaMax_;
#if defined(__SSE2__)
    __m128 from4_, inverse4_;
#endif
};

}  // namespace engine::physics_world
