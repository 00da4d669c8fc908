#pragma once
// Component-wise comparison of Vec3 values for tests, with a readable message:
//   EXPECT_TRUE(vec3Near(actual, expected, 1e-6f)) << "at tick " << tick;
#include <gtest/gtest.h>

#include <cmath>

#include "base/vec3.h"

namespace demo::testing {

inline ::testing::AssertionResult vec3Near(const Vec3& actual, const Vec3& expected,
                                           float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace demo::testing
