/*
 * Cuts a polygon outline into convex pieces of limited corner count, or names the problem that
 * prevents it. The outline is first simplified, checked for area, turned counter-clockwise and
 * tested for crossing edges; the later steps rely on that order. A convex outline is cut directly
 * into a fan, while others are split into triangles by ear clipping and then merged back into
 * larger pieces. Corners are copied unchanged from step to step, which lets merging find shared
 * edges by exact comparison.
 */
#include "engine/physics/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Corners closer than this are one corner (Box2D welds them too).
constexpr float kWeldDistance = 0.005f;
// Compared with polygon areas and also with Cross, which gives twice a triangle's area, so there
// it stands for a triangle of 5e-7.
constexpr float kMinArea = 1e-6f;

// Positive when o, a, b turn left, negative when they turn right: (0, 0), (1, 0), (0, 1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The shoelace sum, positive for counter-clockwise corners. The unit square sums to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Each segment must have its ends strictly on opposite sides of the other, so touching at a point
// or overlapping along a line does not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a);
    const float d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c);
    const float d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // Starts two edges on, because neighbouring edges share a corner.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // neighbours through the closing edge
            }
            if (SegmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// Drops repeated corners and corners on a straight line between their neighbours.
std::vector<Vec2> Simplify(const std::vector<Vec2>& outline) {
    std::vector<Vec2> points;
    for (const Vec2& p : outline) {
        // Measured from the last corner kept, not the last one seen: at x = 0, 0.003 and 0.006 the
        // second is dropped and the third stays.
        if (points.empty() || glm::distance(points.back(), p) > kWeldDistance) {
            points.push_back(p);
        }
    }
    while (points.size() > 1 && glm::distance(points.front(), points.back()) <= kWeldDistance) {
        points.pop_back();
    }
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 prev = points[(i + points.size() - 1) % points.size()];
            const Vec2 next = points[(i + 1) % points.size()];
            // A spike that folds straight back also has a zero cross product and loses its tip.
            // Each removal gives the neighbours new neighbours, so the scan restarts.
            if (std::abs(Cross(prev, points[i], next)) <= kMinArea) {
                points.erase(points.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    return points;
}

// Looks only at the turn at each corner, and a straight corner fails. A five-pointed star drawn in
// one stroke turns left everywhere and would pass, so crossing edges must be ruled out first.
bool IsConvex(const std::vector<Vec2>& ccw) {
    for (size_t i = 0; i < ccw.size(); ++i) {
        if (Cross(ccw[i], ccw[(i + 1) % ccw.size()], ccw[(i + 2) % ccw.size()]) <= 0) {
            return false;
        }
    }
    return true;
}

// Needs a counter-clockwise triangle; points on its edges count as inside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
bool Triangulate(std::vector<Vec2> ring, std::vector<std::vector<Vec2>>& triangles) {
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = ring[(i + n - 1) % n];
            const Vec2 b = ring[i];
            const Vec2 c = ring[(i + 1) % n];
            // Right turns and nearly flat corners cannot be ears.
            if (Cross(a, b, c) <= kMinArea) {
                continue;
            }
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const Vec2 p = ring[j];
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && InsideTriangle(p, a, b, c)) {
                    empty = false;
                }
            }
            if (empty) {
                triangles.push_back({a, b, c});
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
            }
        }
        // No corner could be cut off, so another pass would change nothing. Triangles already
        // added stay in the output, and the caller clears them.
        if (!clipped) {
            return false;
        }
    }
    triangles.push_back(ring);
    return true;
}

// Joins neighbouring convex pieces while the union stays convex and small enough.
void Merge(std::vector<std::vector<Vec2>>& pieces, int maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const auto& p = pieces[i];
                const auto& q = pieces[j];
                // The two corners of the shared edge appear in both pieces but once in the union:
                // two triangles make 3 + 3 - 2 = 4 corners.
                if (static_cast<int>(p.size() + q.size()) - 2 > maxVertices) {
                    continue;
                }
                // A shared edge runs p[a] -> p[a+1] in p and the other way round in q.
                for (size_t a = 0; a < p.size() && !merged; ++a) {
                    const Vec2 from = p[a];
                    const Vec2 to = p[(a + 1) % p.size()];
                    for (size_t b = 0; b < q.size() && !merged; ++b) {
                        if (q[b] != to || q[(b + 1) % q.size()] != from) {
                            continue;
                        }
                        std::vector<Vec2> joined;
                        // Walks p from `to` round to `from`, then q from `from` up to the corner
                        // before `to`. For p = A B C and q = B A D sharing A-B, the result is B C
                        // A D, still counter-clockwise.
                        for (size_t k = 0; k < p.size(); ++k) {
                            joined.push_back(p[(a + 1 + k) % p.size()]);
                        }
                        joined.pop_back();  // `from` again, which q supplies
                        for (size_t k = 0; k + 1 < q.size(); ++k) {
                            joined.push_back(q[(b + 1 + k) % q.size()]);
                        }
                        if (IsConvex(joined)) {
                            pieces[i] = std::move(joined);
                            pieces.erase(pieces.begin() + static_cast<long>(j));
                            merged = true;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

bool SplitIntoConvexPieces(const std::vector<Vec2>& outline, int maxVertices,
                           std::vector<std::vector<Vec2>>& pieces, std::string& problem) {
    pieces.clear();
    std::vector<Vec2> points = Simplify(outline);
    if (points.size() < 3) {
        problem = "needs at least 3 distinct corners";
        return false;
    }
    const float area = SignedArea(points);
    if (std::abs(area) <= kMinArea) {
        problem = "has no area";
        return false;
    }
    // The convexity test, ear clipping and merging all take left turns as convex.
    if (area < 0) {
        std::reverse(points.begin(), points.end());
    }
    if (CrossesItself(points)) {
        problem = "has edges that cross";
        return false;
    }
    if (IsConvex(points)) {
        // A fan from the first corner, in pieces of up to maxVertices corners.
        for (size_t start = 1; start + 1 < points.size(); start += static_cast<size_t>(maxVertices - 2)) {
            std::vector<Vec2> piece{points[0]};
            for (size_t k = start; k < points.size() && piece.size() < static_cast<size_t>(maxVertices);
                 ++k) {
                piece.push_back(points[k]);
            }
            pieces.push_back(std::move(piece));
        }
        return true;
    }
    if (!Triangulate(points, pieces)) {
        pieces.clear();
        problem = "could not be split into convex pieces";
        return false;
    }
    Merge(pieces, maxVertices);
    return true;
}

}  // namespace eng
