/*
 * Cuts a simple polygon into triangles by ear clipping and returns indices into the outline, three
 * per triangle. Fewer than three points, crossing edges or a search that runs out of ears give an
 * empty list, so callers must expect one. Otherwise n points give n - 2 triangles, listed in
 * counter-clockwise order whichever way the outline ran.
 */
#include "engine/render/triangulate.h"

namespace eng {
namespace {

// Twice the signed area of triangle o, a, b, positive when b lies to the left of the line from o
// to a (y up). For (0, 0), (1, 0), (0, 1) it is 1.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a vertex merely
// touching a candidate ear also blocks it.
bool InsideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Proper crossing of segments ab and cd (touching at an end does not count).
bool Crosses(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    // Each segment's ends must lie strictly on opposite sides of the other; a zero, meaning an end
    // on the other's line, fails both tests.
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfIntersects(std::span<const Vec2> outline) {
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        // Edge i + 1 shares a vertex with edge i, so the comparison starts one further on; earlier
        // pairs were already tested.
        for (size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1) {
                continue;  // neighbours through the closing edge
            }
            if (Crosses(outline[i], outline[(i + 1) % count], outline[j], outline[(j + 1) % count])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<int> TriangulatePolygon(std::span<const Vec2> outline) {
    const int count = static_cast<int>(outline.size());
    std::vector<int> triangles;
    if (count < 3 || SelfIntersects(outline)) {
        return triangles;
    }
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % count];
        // Shoelace sum, twice the signed area, of which only the sign is used. The square (0, 0),
        // (1, 0), (1, 1), (0, 1) adds up to 2, so its order is kept; reversed it gives -2.
        area += a.x * b.y - b.x * a.y;
    }
    // Work counter-clockwise, so an ear is a left turn.
    std::vector<int> remaining(count);
    for (int i = 0; i < count; ++i) {
        remaining[i] = area >= 0 ? i : count - 1 - i;
    }
    triangles.reserve((count - 2) * 3);
    int guard = 0;
    for (size_t i = 0; remaining.size() > 3;) {
        const size_t n = remaining.size();
        const int prev = remaining[(i + n - 1) % n], cur = remaining[i % n], next = remaining[(i + 1) % n];
        const Vec2 &a = outline[prev], &b = outline[cur], &c = outline[next];
        // Strictly positive, so a reflex or straight corner is not cut; it may become an ear once
        // a neighbour is gone.
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            int other = remaining[k];
            if (other != prev && other != cur && other != next && InsideTriangle(outline[other], a, b, c)) {
                ear = false;
            }
        }
        if (ear) {
            triangles.insert(triangles.end(), {prev, cur, next});
            remaining.erase(remaining.begin() + static_cast<long>(i % n));
            guard = 0;
            // Erasing moved the next corner into slot `i`; the modulo wraps to 0 when the last
            // slot was the one removed.
            i = i % remaining.size();
        } else {
            i = (i + 1) % n;
            // A full lap without an ear: the outline crosses itself.
            if (++guard > static_cast<int>(n)) {
                return {};
            }
        }
    }
    triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

}  // namespace eng
