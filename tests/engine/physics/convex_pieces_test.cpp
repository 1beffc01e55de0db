/*
 * Tests the splitting of an outline into convex pieces with a limited number of corners. Small
 * geometry helpers check the result without relying on the splitter: every piece must be convex
 * and within the corner limit, and the areas of the pieces must add up to that of the outline.
 * Outlines that cannot be used must yield false, a reason and no pieces.
 */
#include "engine/physics/convex_pieces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

// The sum of cross products gives twice the signed area: positive for a counter-clockwise ring,
// negative for a clockwise one. The square from (0, 0) to (1, 1) sums to 2 and returns 1.
float Area(const std::vector<Vec2>& ring) {
    float twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i];
        const Vec2 b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Each corner must turn strictly left, so a clockwise ring fails, and so does one with a straight
// or repeated corner.
bool Convex(const std::vector<Vec2>& ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i];
        const Vec2 b = ring[(i + 1) % ring.size()];
        const Vec2 c = ring[(i + 2) % ring.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) {
            return false;
        }
    }
    return true;
}

std::vector<Vec2> RegularPolygon(int corners, bool clockwise) {
    std::vector<Vec2> ring;
    for (int i = 0; i < corners; ++i) {
        const float angle = (clockwise ? -1.0f : 1.0f) * 6.2831853f * static_cast<float>(i) / corners;
        ring.emplace_back(std::cos(angle), std::sin(angle));
    }
    return ring;
}

TEST(SplitIntoConvexPiecesTest, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        size_t minPieces;
    };
    // A piece of 8 corners covers 6 triangles. The 20-gon consists of 18, hence at least 3 pieces,
    // while the octagon fits into one. The last outline counts as a plain square once its extra
    // corners are gone.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"octagon", RegularPolygon(8, false), 1},
        {"20-gon", RegularPolygon(20, true), 3},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"comb",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         3},
        {"square with a repeated and a straight corner",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
         1},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        std::string problem;
        ASSERT_TRUE(SplitIntoConvexPieces(c.outline, 8, pieces, problem)) << c.name << ": " << problem;
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        float covered = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(Convex(piece)) << c.name;
            covered += Area(piece);
        }
        // The outline's area is negative when it is listed clockwise; the pieces are
        // counter-clockwise in either case.
        EXPECT_NEAR(covered, std::abs(Area(c.outline)), 1e-4f) << c.name;
    }
}

TEST(SplitIntoConvexPiecesTest, UnusableOutlinesSayWhy) {
    struct Case {
        std::vector<Vec2> outline;
        const char* problem;
    };
    // In the second outline (1, 0.000001) is too close to (1, 0) to count and the last point
    // repeats the first, which leaves two corners. In the third, the middle point lies on a
    // straight line.
    const Case cases[] = {
        {{{0, 0}, {1, 0}}, "needs at least 3 distinct corners"},
        {{{0, 0}, {1, 0}, {1, 0.000001f}, {0, 0}}, "needs at least 3 distinct corners"},
        {{{0, 0}, {1, 0}, {2, 0}}, "needs at least 3 distinct corners"},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 1}}, "has edges that cross"},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        std::string problem;
        EXPECT_FALSE(SplitIntoConvexPieces(c.outline, 8, pieces, problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_TRUE(pieces.empty());
    }
}

}  // namespace
}  // namespace eng
