// The space conventions: which way angles turn, Euler order and read-back, look rotations and
// the scalar helpers that tweens and paths build on.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/Space.h"

using engine::EulerToQuat;
using engine::Quat;
using engine::QuatToEuler;
using engine::Vec3;

using testing_support::ExpectNear;

namespace {

// Angle in degrees between two rotations (0 when they are the same turn, whatever the sign).
float DegreesBetween(const Quat& a, const Quat& b) {
    Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

TEST(Space, PositiveTurnsFollowTheLeftHandedAxes) {
    // A heading of 90 degrees faces +X; a pitch of 90 points the nose down; a roll of 90
    // tips the top over toward -X, so the right side (+X) faces up.
    ExpectNear(EulerToQuat({0, 90, 0}) * engine::kForward, engine::kRight);
    ExpectNear(EulerToQuat({90, 0, 0}) * engine::kForward, -engine::kUp);
    ExpectNear(EulerToQuat({0, 0, 90}) * engine::kUp, -engine::kRight);
    ExpectNear(EulerToQuat({0, 0, 90}) * engine::kRight, engine::kUp);
}

TEST(Space, RollIsAppliedFirstThenPitchThenHeading) {
    // (0, y, 90): the object rolls about its own forward axis and keeps its heading.
    for (float y : {0.0f, 45.0f, 90.0f, 200.0f}) {
        Quat q = EulerToQuat({0, y, 90});
        ExpectNear(q * engine::kForward, EulerToQuat({0, y, 0}) * engine::kForward);
        ExpectNear(q * engine::kUp, -(EulerToQuat({0, y, 0}) * engine::kRight));
    }
    Vec3 e{30, 40, 50};
    Quat composed = glm::angleAxis(glm::radians(e.y), engine::kUp) *
                    glm::angleAxis(glm::radians(e.x), engine::kRight) *
                    glm::angleAxis(glm::radians(e.z), engine::kForward);
    EXPECT_LT(DegreesBetween(EulerToQuat(e), composed), 1e-3f);
}

// The composed product qy * qx * qz, each turn from its axis and angle, as the general case
// computes it.
Quat Composed(const Vec3& d) {
    auto turn = [](float degrees, const Vec3& axis) {
        if (degrees == 0.0f && !std::signbit(degrees)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
        return glm::angleAxis(degrees * (3.14159265358979323846f / 180.0f), axis);
    };
    return glm::normalize(turn(d.y, engine::kUp) * turn(d.x, engine::kRight) * turn(d.z, engine::kForward));
}

TEST(Space, TurnsAboutOneAxisAreTheComposedProductBitForBit) {
    // Records of play depend on every bit of a turn: the short way for one axis must give what
    // the product of all three gives, signs of zero included.
    std::vector<float> angles = {-0.0f,  1e-30f, -1e-30f, 0.5f,   -0.5f,   35.0f,  -35.0f,
                                 90.0f,  -90.0f, 179.99f, 180.0f, -180.0f, 270.0f, 359.0f,
                                 360.0f, 540.0f, -720.0f, 1e6f,   123.456f};
    for (int i = 0; i < 2000; ++i) angles.push_back(-400.0f + 0.4003f * static_cast<float>(i));
    for (float a : angles) {
        for (const Vec3& d : {Vec3(a, 0, 0), Vec3(0, a, 0), Vec3(0, 0, a)}) {
            const Quat fast = EulerToQuat(d), slow = Composed(d);
            ASSERT_EQ(std::memcmp(&fast, &slow, sizeof(Quat)), 0)
                << "(" << d.x << ", " << d.y << ", " << d.z << ")";
        }
    }
    // Two axes still go through the product.
    const Vec3 two(30.0f, -45.0f, 0.0f);
    const Quat q = EulerToQuat(two), p = Composed(two);
    EXPECT_EQ(std::memcmp(&q, &p, sizeof(Quat)), 0);
}

TEST(Space, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},       {{-10, 0, 0}, {350, 0, 0}},
        {{0, 450, 0}, {0, 90, 0}},        {{0, 0, 359.5f}, {0, 0, 359.5f}},
        {{80, 300, 200}, {80, 300, 200}}, {{89.5f, 30, 60}, {89.5f, 30, 60}},
        {{0, 360, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 back = QuatToEuler(EulerToQuat(c.in));
        SCOPED_TRACE(testing::Message() << "euler " << c.in.x << " " << c.in.y << " " << c.in.z);
        ExpectNear(back, c.out, 2e-2f);
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Space, ReadBackIsTheSameRotationEverywhere) {
    // Including straight up and down, where heading and roll share one axis.
    for (float x :
         {-90.0f, -89.99f, -89.5f, -60.0f, -7.5f, 0.0f, 15.0f, 45.0f, 88.0f, 89.9f, 89.999f, 90.0f, 135.0f}) {
        for (float y = 0; y < 360; y += 37) {
            for (float z = 0; z < 360; z += 41) {
                Quat q = EulerToQuat({x, y, z});
                EXPECT_LT(DegreesBetween(EulerToQuat(QuatToEuler(q)), q), 0.01f) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(Space, LookRotationPointsForwardAndKeepsUpUpright) {
    Quat q = engine::LookRotation({1, 0, 0});
    ExpectNear(q * engine::kForward, {1, 0, 0});
    ExpectNear(q * engine::kUp, {0, 1, 0});
    ExpectNear(QuatToEuler(q), {0, 90, 0}, 1e-3f);

    Vec3 f = glm::normalize(Vec3(1, 1, 1));
    Quat tilted = engine::LookRotation(f, {0, 1, 0});
    ExpectNear(tilted * engine::kForward, f);
    EXPECT_NEAR(glm::dot(tilted * engine::kUp, f), 0.0f, 1e-5f);
    EXPECT_GT((tilted * engine::kUp).y, 0.0f);
    EXPECT_NEAR((tilted * engine::kRight).y, 0.0f, 1e-5f);  // no roll

    // A zero direction gives the identity; one along `up` still looks that way.
    EXPECT_LT(DegreesBetween(engine::LookRotation({0, 0, 0}), engine::IdentityQuat()), 1e-4f);
    ExpectNear(engine::LookRotation({0, 1, 0}) * engine::kForward, {0, 1, 0});
}

TEST(Space, InterpolationTakesTheShorterArc) {
    Quat a = EulerToQuat({0, 350, 0});
    Quat b = EulerToQuat({0, 10, 0});
    EXPECT_LT(DegreesBetween(engine::Nlerp(a, b, 0.5f), engine::IdentityQuat()), 1e-3f);
    EXPECT_LT(DegreesBetween(engine::Slerp(a, b, 0.5f), engine::IdentityQuat()), 1e-3f);
    EXPECT_LT(DegreesBetween(engine::Slerp(a, -b, 0.5f), engine::IdentityQuat()),
              1e-3f);  // same turn, other sign
    EXPECT_NEAR(glm::length(engine::Nlerp(a, b, 0.3f)), 1.0f, 1e-6f);
    // Slerp clamps; the unclamped form carries on past the end (overshooting eases need it).
    EXPECT_LT(DegreesBetween(engine::Slerp(a, b, 2.0f), b), 1e-3f);
    EXPECT_LT(DegreesBetween(engine::SlerpUnclamped(a, b, 1.5f), EulerToQuat({0, 20, 0})), 1e-2f);
    EXPECT_LT(DegreesBetween(engine::SlerpUnclamped(a, b, 0.25f), EulerToQuat({0, 355, 0})), 1e-2f);
}

TEST(Space, ScalarHelpers) {
    EXPECT_FLOAT_EQ(engine::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(engine::Lerp(2.0f, 4.0f, 1.5f), 5.0f);  // unclamped
    ExpectNear(engine::Lerp(Vec3(0), Vec3(2, 4, 6), 0.5f), {1, 2, 3});
    EXPECT_EQ(engine::Lerp(engine::Vec2(0, 2), engine::Vec2(2, 4), 0.5f), engine::Vec2(1, 3));
    EXPECT_FLOAT_EQ(engine::Clamp01(-1), 0);
    EXPECT_FLOAT_EQ(engine::Clamp01(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(engine::Clamp01(3), 1);

    EXPECT_FLOAT_EQ(engine::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(engine::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);  // never past the target
    EXPECT_FLOAT_EQ(engine::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    ExpectNear(engine::MoveTowards(Vec3(0), Vec3(10, 0, 0), 4.0f), {4, 0, 0});
    ExpectNear(engine::MoveTowards(Vec3(0), Vec3(1, 0, 0), 4.0f), {1, 0, 0});

    EXPECT_FLOAT_EQ(engine::Repeat(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(engine::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(engine::PingPong(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::PingPong(1.0f, 3.0f), 1.0f);

    EXPECT_FLOAT_EQ(engine::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(engine::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(engine::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(engine::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_EQ(engine::Mod(-1, 5), 4);
    EXPECT_EQ(engine::Mod(7, 5), 2);
}

}  // namespace
