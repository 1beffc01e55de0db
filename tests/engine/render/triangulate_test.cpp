/*
 * Checks the triangulation of outlines by index count and by area, which together hold for any
 * valid choice of triangles, so the tests do not depend on which diagonals are cut.
 */
#include "engine/render/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

// Sums the cross products of neighbouring points, wrapping from the last to the first. The sum is
// negative for clockwise outlines, hence the absolute value.
float Area(const std::vector<Vec2>& outline) {
    float twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

float TrianglesArea(const std::vector<Vec2>& outline, const std::vector<int>& triangles) {
    float sum = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        sum += Area({outline[triangles[i]], outline[triangles[i + 1]], outline[triangles[i + 2]]});
    }
    return sum;
}

TEST(TriangulateTest, CoversSimplePolygonsOfEitherWinding) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"square ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"road piece with a dip", {{0, 0}, {10, 0}, {10, 2}, {7, 2}, {5, 0.5f}, {3, 2}, {0, 2}}},
        {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<int> triangles = TriangulatePolygon(c.outline);
        // An outline of n points gives n - 2 triangles: the L with 6 points needs 12 indices. The
        // collinear case expects 9 for 5 points, so the middle point on the straight edge is not
        // dropped.
        EXPECT_EQ(triangles.size(), (c.outline.size() - 2) * 3) << c.name;
        EXPECT_NEAR(TrianglesArea(c.outline, triangles), Area(c.outline), 1e-4f) << c.name;
    }
}

TEST(TriangulateTest, DegenerateOutlinesGiveNoTriangles) {
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 0}}).empty());
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}).empty());  // bow tie
}

}  // namespace
}  // namespace eng
