/*
 * Drives whole ticks of a particle system and checks the result in the positions the particles
 * point at. A tick exerts the forces, integrates the particles that aren't fixed, clears the
 * accumulated forces and then runs five passes over the constraints. Velocity is not stored: it is
 * the difference between the current and the previous position, so a test sets a speed by choosing
 * the previous position. Particles, forces and constraints only point at positions owned by the
 * test, which must outlive the ticks.
 */
#include "sim/particle_system.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/vertex.h"
#include "sim/distance_constraint.h"
#include "sim/gravity.h"
#include "sim/pin_constraint.h"

namespace demo {
namespace {

// Logs its name and the x of one watched position each time it runs.
class LoggingForce : public Force {
  public:
    LoggingForce(std::vector<std::string>* log, const Particle* watched)
        : log(log), watched(watched) {}
    // Reads the particle when called, not when constructed, so the entry shows whether integration
    // has already happened. It adds no force, which leaves the step's result to the preset one.
    // The casts give short whole numbers to compare.
    void exert() override {
        log->push_back("force x=" + std::to_string(static_cast<int>(watched->position->x)) +
                       " f=" + std::to_string(static_cast<int>(watched->force.x)));
    }
    std::vector<std::string>* log;
    const Particle* watched;
};

// Records only the position it sees and never moves it; the name tells two instances apart in the
// shared log.
class LoggingConstraint : public Constraint {
  public:
    LoggingConstraint(std::string name, std::vector<std::string>* log, const Vec3* watched)
        : name(std::move(name)), log(log), watched(watched) {}
    void satisfy() override {
        log->push_back(name + " x=" + std::to_string(static_cast<int>(watched->x)));
    }
    std::string name;
    std::vector<std::string>* log;
    const Vec3* watched;
};

// A system over a few positions, with particles made by `add`.
class ParticleSystemTest : public ::testing::Test {
  protected:
    // With the defaults of mass 1 and squared step 1, a force moves the particle by its own amount
    // in one tick. The tests that keep the returned reference add no second particle, so growth of
    // the container can't invalidate it.
    Particle& add(Vec3* position, const Vec3& previous, float mass = 1.0f, float damping = 0.0f,
                  float stepSquared = 1.0f, bool fixed = false) {
        system.particles.push_back(
            Particle{previous, stepSquared, position, mass, {}, fixed, damping});
        return system.particles.back();
    }

    ParticleSystem system;
    Vec3 p0, p1, p2;
};

TEST_F(ParticleSystemTest, FreeParticleWithoutForceOrDampingKeepsItsSpeed) {
    p0 = {0, 0, 0};
    // A previous position of −1 with the current one at 0 means a speed of +1 per tick: the first
    // step gives 2 × 0 − (−1) = 1. Whole numbers this small are exact in floats, so equality is
    // fair.
    const Particle& particle = add(&p0, {-1, 0, 0});
    for (int n = 1; n <= 20; ++n) {
        system.tick();
        EXPECT_EQ(p0, (Vec3{static_cast<float>(n), 0, 0})) << "step " << n;
        EXPECT_EQ(particle.previousPosition, (Vec3{static_cast<float>(n - 1), 0, 0}));
    }
}

// From rest under constant acceleration g, Verlet gives x_n = g·h·n(n+1)/2.
TEST_F(ParticleSystemTest, FreeFallFromRestFollowsTheVerletSeries) {
    const Vec3 g{0, -3, 0};
    // The squared time step, 0.0025, which is what a particle stores.
    const float h = 0.05f * 0.05f;
    p0 = {0, 0, 0};
    // Previous equals current, so it starts at rest. The mass of 0.15 cancels, since gravity
    // multiplies by it and integration divides by it.
    Particle& particle = add(&p0, p0, 0.15f, 0.0f, h);
    Gravity gravity(&particle, &g);
    system.forces.push_back(&gravity);
    for (int n = 1; n <= 30; ++n) {
        system.tick();
        // The first step falls the full g·h = −0.0075 rather than half of it, and the second
        // reaches −0.0225.
        EXPECT_NEAR(p0.y, -3.0f * h * n * (n + 1) / 2.0f, 1e-5f) << "step " << n;
        EXPECT_EQ(particle.force, (Vec3{0, 0, 0})) << "force is cleared after the step";
    }
}

struct StepCase {
    float damping, previous, current, force, mass, stepSquared, expected;
};

// x·(2 − d) − x₀·(1 − d) + F·h ÷ m, worked by hand.
TEST(Integrate, DampedVerletStep) {
    // Third row traced: 2 × 1.5 − 0 × 0.5 + 4 × 0.25 ÷ 2 = 3.5. Fourth: 1 × 2 − 1 × 1 − 2 × 0.01 ÷
    // 0.5 = 0.96.
    const StepCase cases[] = {
        {0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},  // constant speed
        {1.0f, -5.0f, 2.0f, 6.0f, 3.0f, 0.5f, 3.0f},  // full damping: x + F·h ÷ m, no velocity kept
        {0.5f, 0.0f, 2.0f, 4.0f, 2.0f, 0.25f, 3.5f},    // half the velocity kept
        {0.0f, 1.0f, 1.0f, -2.0f, 0.5f, 0.01f, 0.96f},  // from rest, force against +x
    };
    for (const StepCase& c : cases) {
        Vec3 position{c.current, 0, 0};
        Particle p{{c.previous, 0, 0}, c.stepSquared, &position, c.mass,
                   {c.force, 0, 0},    false,         c.damping};
        integrate(p);
        EXPECT_FLOAT_EQ(position.x, c.expected) << "damping " << c.damping;
        // The position from before the step must become the previous one; otherwise the next step
        // would work with a wrong velocity.
        EXPECT_EQ(p.previousPosition.x, c.current);
    }
}

TEST_F(ParticleSystemTest, FixedParticleIsNotIntegratedButHasItsForceCleared) {
    const Vec3 g{0, -10, 0};
    p0 = {1, 1, 1};
    Particle& pinned = add(&p0, {0, 1, 1}, 1.0f, 0.0f, 1.0f, true);  // would move +x if integrated
    Gravity gravity(&pinned, &g);
    system.forces.push_back(&gravity);
    for (int n = 0; n < 3; ++n) system.tick();
    EXPECT_EQ(p0, (Vec3{1, 1, 1}));
    EXPECT_EQ(pinned.previousPosition, (Vec3{0, 1, 1}));
    // Gravity still adds −10 on every tick, so without clearing the force would stand at −30 after
    // three.
    EXPECT_EQ(pinned.force, (Vec3{0, 0, 0}));
}

TEST_F(ParticleSystemTest, DistanceConstraintMovesAFixedParticleToo) {
    p0 = {0, 0, 0};
    p1 = {3, 0, 0};
    add(&p0, p0, 1.0f, 0.0f, 1.0f, true);
    add(&p1, p1, 1.0f, 0.0f, 1.0f, true);
    // The rod sees only two positions, not the particles, so the fixed flags can't hold it back.
    // The error of 2 is split evenly in the first pass, and the later passes find the length
    // already right.
    DistanceConstraint rod(&p0, &p1, 1.0f, 0.0f);
    system.constraints.push_back(&rod);
    system.tick();
    EXPECT_FLOAT_EQ(p0.x, 1.0f);
    EXPECT_FLOAT_EQ(p1.x, 2.0f);
}

// A free particle moved by a constraint carries that move on as velocity.
TEST_F(ParticleSystemTest, AConstraintsMoveBecomesVelocityInTheNextStep) {
    p0 = {0, 0, 0};
    add(&p0, p0);
    PinConstraint pin({2, 0, 0}, &p0);
    system.constraints.push_back(&pin);
    system.tick();
    EXPECT_EQ(p0, (Vec3{2, 0, 0}));
    // Without this the pin would pull the particle back to 2 and hide the velocity. The
    // integration saw 0 as the previous position, so the next step gives 2 × 2 − 0 = 4.
    system.constraints.pop_back();
    system.tick();
    EXPECT_EQ(p0, (Vec3{4, 0, 0}));
}

TEST_F(ParticleSystemTest, ForcesThenIntegrationThenFivePassesOfConstraintsInListOrder) {
    std::vector<std::string> log;
    p0 = {0, 0, 0};
    Particle& particle = add(&p0, {-1, 0, 0});
    particle.force = {7, 0, 0};  // left from before: must reach this step's integration
    LoggingForce force(&log, &particle);
    LoggingConstraint first("first", &log, &p0), second("second", &log, &p0);
    system.forces.push_back(&force);
    system.constraints.push_back(&first);
    system.constraints.push_back(&second);
    system.tick();

    // The force runs before integration and sees x = 0. Integration then gives 2 × 0 + 1 + 7 = 8,
    // which every constraint entry shows. The two names alternate because each pass walks the
    // whole list before the next begins.
    std::vector<std::string> expected{"force x=0 f=7"};
    for (int pass = 0; pass < 5; ++pass) {
        expected.push_back("first x=8");
        expected.push_back("second x=8");
    }
    EXPECT_EQ(log, expected);
}

// The usual owner: particles pointing at the vertices of a drawn mesh.
TEST_F(ParticleSystemTest, MovesOnlyThePositionsOfTheVerticesItPointsAt) {
    // Sized once before any address is taken; growing the vector later would leave the particles
    // with dangling pointers.
    std::vector<Vertex> vertices(3);
    for (Vertex& v : vertices) {
        v.normal = {0, 0, 1};
        v.colour = {0.5f, 0.25f, 1.0f, 1.0f};
    }
    vertices[2].position = {9, 9, 9};
    add(&vertices[0].position, {-1, 0, 0});
    add(&vertices[1].position, {0, -2, 0});
    system.tick();

    // Both moving vertices start at the origin and go on by the distance from their previous
    // positions, 1 along x and 2 along y.
    EXPECT_EQ(vertices[0].position, (Vec3{1, 0, 0}));
    EXPECT_EQ(vertices[1].position, (Vec3{0, 2, 0}));
    EXPECT_EQ(vertices[2].position, (Vec3{9, 9, 9}));
    for (const Vertex& v : vertices) {
        EXPECT_EQ(v.normal, (Vec3{0, 0, 1}));
        EXPECT_EQ(v.colour, (Color4{0.5f, 0.25f, 1.0f, 1.0f}));
    }
}

#ifndef NDEBUG
TEST(ParticleSystemDeathTest, ParticleWithoutMassIsCaughtInDebugBuilds) {
    Vec3 position;
    ParticleSystem system;
    // Integration divides the force by the mass, so a mass of 0 has no usable result.
    system.particles.push_back(Particle{{}, 1.0f, &position, 0.0f, {}, false, 0.0f});
    EXPECT_DEATH(system.tick(), "mass must be greater than 0");
}
#endif

}  // namespace
}  // namespace demo
