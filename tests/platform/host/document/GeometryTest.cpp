/*
 * Checks points, matrices and rectangles against numbers worked out by hand: how matrices chain
 * and invert, and how a rectangle maps, names its points and tests for containment and overlap.
 */
#include "host/api/Geometry.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const PMPoint& actual, const PMPoint& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(GeometryTest, MatricesComposeInOrderAndInvert) {
    // Then applies its argument second: (1,1) scales to (2,3) and moves to (12,23). The other way
    // round it moves to (11,21) first and scales to (22,63).
    const PMMatrix scaleThenMove = PMMatrix::Scale(2, 3).Then(PMMatrix::Translation(10, 20));
    ExpectNear(scaleThenMove.Transform(PMPoint{1, 1}), {12, 23});
    ExpectNear(PMMatrix::Translation(10, 20).Then(PMMatrix::Scale(2, 3)).Transform(PMPoint{1, 1}), {22, 63});
    const auto inverse = scaleThenMove.Inverse();
    ASSERT_TRUE(inverse);
    ExpectNear(inverse->Transform(PMPoint{12, 23}), {1, 1});
    // A zero scale flattens one axis, so there is no way back and the result tests false.
    EXPECT_FALSE(PMMatrix::Scale(0, 1).Inverse());
    // A quarter turn counter-clockwise on a page whose y axis points down takes right to up.
    ExpectNear(PMMatrix::Rotation(90).Transform(PMPoint{1, 0}), {0, -1});
}

TEST(GeometryTest, RectanglesTransformToTheBoxOfTheirCornersAndNameTheirPoints) {
    const PMRect rect{0, 0, 10, 20};
    // The turn takes (x,y) to (y,-x), so the corner (10,20) lands on (20,-10) and the box has to
    // be put in order again.
    const PMRect turned = PMMatrix::Rotation(90).Transform(rect);
    EXPECT_NEAR(turned.left, 0, 1e-9);
    EXPECT_NEAR(turned.top, -10, 1e-9);
    EXPECT_NEAR(turned.right, 20, 1e-9);
    EXPECT_NEAR(turned.bottom, 0, 1e-9);
    EXPECT_EQ(rect.GetPoint(PMRect::Point::TopMiddle), (PMPoint{5, 0}));
    EXPECT_EQ(rect.GetPoint(PMRect::Point::RightBottom), (PMPoint{10, 20}));
    EXPECT_EQ(rect.GetPoint(PMRect::Point::Center), (PMPoint{5, 10}));
    // Edges count as inside, and sharing one corner is enough to intersect.
    EXPECT_TRUE(rect.ContainsPoint({10, 20}));
    EXPECT_FALSE(rect.ContainsPoint({10.5, 20}));
    EXPECT_TRUE(rect.Intersects({10, 20, 30, 30}));
    EXPECT_FALSE(rect.Intersects({11, 0, 30, 30}));
}

} // namespace
