// The world subclass steps exactly as Bullet's own discrete world does: the same scene stepped in both gives the
// same poses and velocities, bit for bit, at every step, while the inputs its remembered results depend on change
// (damping, angular velocity, a kinematic body resting, moving, turning and resting again, fast bodies sweeping
// into a wall and being removed).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/RayWalkBroadphase.h"
#include "engine/physics/SweptDynamicsWorld.h"

namespace engine::test {
namespace {

// Holds one complete Bullet world with everything it points at, so the same scene can be built and
// stepped twice. Members are declared so that each outlives what uses it: destruction runs
// backwards, from the bodies through the world and solver to the config.
struct Stepper {
    explicit Stepper(bool ours) {
        dispatcher = std::make_unique<btCollisionDispatcher>(&config);
        // Both the broadphase and the world class differ between the two variants; dispatcher,
        // solver and config are of the same types, so a mismatch points at one of those two.
        if (ours) {
            broadphase = std::make_unique<physics_world::RayWalkBroadphase>();
            world = std::make_unique<physics_world::SweptDynamicsWorld>(dispatcher.get(), broadphase.get(), &solver,
                                                                        &config);
        } else {
            broadphase = std::make_unique<btDbvtBroadphase>();
            world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), &solver, &config);
        }
        world->setGravity(btVector3(0, -9.81f, 0));
    }
    ~Stepper() {
        // The world keeps raw pointers to the bodies, so they have to leave it before the vector
        // frees them. The check skips a body that the test has already removed in mid-run.
        for (auto& b : bodies)
            if (b->isInWorld()) world->removeRigidBody(b.get());
    }
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // Builds a body and puts it into the world. Mass 0 keeps the inertia at zero and makes the
    // body static. There is no motion state, so poses are read and set on the body itself.
    btRigidBody& Add(btCollisionShape& shape, float mass, const btVector3& at, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // The flags go in before addRigidBody, which looks at them to choose the collision group
        // and whether gravity applies. They are ORed so that the static flag of a massless body
        // stays.
        bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() | flags);
        world->addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Index is identity: the test looks bodies up by the order of the Add calls. The unique_ptrs
    // keep the addresses held by the world valid when the vector grows.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Stricter than ==: 0.0f and -0.0f count as different, while two NaNs with the same bits count as
// equal. The unused fourth component is left out.
bool SameBits(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    return true;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

TEST(SweptDynamicsWorldTest, StepsBitForBitAsTheLibrarysWorld) {
    btBoxShape ground(btVector3(20, 0.5f, 20));
    btBoxShape wall(btVector3(0.5f, 5, 5));
    btSphereShape ball(0.3f);
    btSphereShape shot(0.05f);
    btBoxShape crate(btVector3(0.5f, 0.5f, 0.5f));

    // The shapes above are shared by both worlds and declared first, so they outlive the bodies
    // that use them.
    Stepper library(false), ours(true);
    // Insertion order gives the indices used below: 0 ground, 1 wall, 2 spinner, 3 and 4 the
    // shots, 5 platform, 6 the crate dropped on the platform from a gap of 0.1.
    for (Stepper* s : {&library, &ours}) {
        s->Add(ground, 0.0f, btVector3(0, -0.5f, 0));
        s->Add(wall, 0.0f, btVector3(6, 4, 0));
        btRigidBody& spinner = s->Add(ball, 1.0f, btVector3(0, 0.3f, 0));
        spinner.setAngularVelocity(btVector3(0, 3, 1));
        spinner.setDamping(0.1f, 0.2f);
        spinner.setActivationState(DISABLE_DEACTIVATION);
        for (int i = 0; i < 2; ++i) {
            btRigidBody& fast = s->Add(shot, 0.1f, btVector3(0, 2.0f + i, 0.5f * i));
            // At 40 units a second a shot covers 0.8 in a step of 0.02, far above its motion
            // threshold of 0.05, so Bullet sweeps it. The wall's near face is at x = 5.5, about
            // seven steps away.
            fast.setLinearVelocity(btVector3(40, 0, 0));
            fast.setCcdMotionThreshold(0.05f);
            fast.setCcdSweptSphereRadius(0.045f);
            fast.setActivationState(DISABLE_DEACTIVATION);
        }
        btRigidBody& platform = s->Add(crate, 0.0f, btVector3(-3, 0.5f, 0), btCollisionObject::CF_KINEMATIC_OBJECT);
        // Set after Add, because adding a static body puts it to sleep.
        platform.setActivationState(DISABLE_DEACTIVATION);
        s->Add(crate, 1.0f, btVector3(-3, 1.6f, 0)).setActivationState(DISABLE_DEACTIVATION);
    }

    const float dt = 0.02f;
    for (int step = 0; step < 120; ++step) {
        for (Stepper* s : {&library, &ours}) {
            btRigidBody& spinner = *s->bodies[2];
            btRigidBody& platform = *s->bodies[5];
            if (step == 30) spinner.setDamping(0.4f, 0.05f);
            if (step == 45) spinner.setAngularVelocity(btVector3(2, 0, -1));
            // The removed shot stays in the vector, so the indices keep their meaning and its last
            // state is still compared.
            if (step == 60) s->world->removeRigidBody(s->bodies[3].get());
            // The platform rests, slides, turns while sliding, then rests again.
            if (step >= 20 && step < 70) {
                btTransform t = platform.getWorldTransform();
                t.setOrigin(t.getOrigin() + btVector3(0.01f, 0, 0));
                // Steps 40 to 69 add 30 turns of 0.03 rad, about 0.9 rad in all, on top of the
                // slide.
                if (step >= 40) t.setRotation(t.getRotation() * btQuaternion(btVector3(0, 1, 0), 0.03f));
                platform.setWorldTransform(t);
            }
            // The elapsed time equals the fixed step, so each call runs exactly one substep and
            // leaves no remainder to interpolate.
            s->world->stepSimulation(dt, 1, dt);
        }
        // Comparing after every step, with assertions that end the test, reports the first body
        // and step that diverge rather than the later differences that follow from it.
        for (size_t i = 0; i < library.bodies.size(); ++i) {
            const btRigidBody& a = *library.bodies[i];
            const btRigidBody& b = *ours.bodies[i];
            ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform())) << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform()))
                << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "body " << i << " step " << step;
            // The hit fraction records how far along its motion a swept body got, so this compares
            // the sweep's own result as well as the pose it led to.
            ASSERT_EQ(a.getHitFraction(), b.getHitFraction()) << "body " << i << " step " << step;
        }
    }
    // The shot that stayed reached the wall and stopped short of passing through it.
    EXPECT_LT(ours.bodies[4]->getWorldTransform().getOrigin().x(), 6.0f);
}

}  // namespace
}  // namespace engine::test
