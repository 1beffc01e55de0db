#include "engine/render/rasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {
namespace {

// Vertex positions are snapped to 1/256 of a pixel; edge tests are exact integer arithmetic on them.
constexpr int64_t kSubpixel = 256;
constexpr int64_t kHalfPixel = kSubpixel / 2;
// Far beyond any picture, and small enough that the edge products stay well inside 64 bits.
constexpr float kCoordinateLimit = 1 << 20;
constexpr int kFractionBits = 16;

int64_t FloorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

int64_t CeilDiv(int64_t n, int64_t d) {
    return -FloorDiv(-n, d);
}

// x / 255 rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
}

inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t keep = 255 - a;
    return Pack(Div255(r * a + ((dst >> 16) & 0xFF) * keep), Div255(g * a + ((dst >> 8) & 0xFF) * keep),
                Div255(b * a + (dst & 0xFF) * keep));
}

// Blends one colour over `count` pixels; the colour's channels are pre-multiplied by its alpha.
void BlendSpan(uint32_t* out, int count, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t keep = 255 - a;
    const uint32_t pr = r * a, pg = g * a, pb = b * a;
    for (int i = 0; i < count; ++i) {
        const uint32_t dst = out[i];
        out[i] = Pack(Div255(pr + ((dst >> 16) & 0xFF) * keep), Div255(pg + ((dst >> 8) & 0xFF) * keep),
                      Div255(pb + (dst & 0xFF) * keep));
    }
}

// The build's -O2 does not vectorise a plain fill loop, and opaque spans are most of a frame's pixels.
void Fill(uint32_t* out, int count, uint32_t pixel) {
    int i = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), four);
    }
#endif
    for (; i < count; ++i) {
        out[i] = pixel;
    }
}

void FillSpan(uint32_t* out, int count, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 255) {
        Fill(out, count, Pack(r, g, b));
    } else if (a > 0) {
        BlendSpan(out, count, r, g, b, a);
    }
}

// One edge of a triangle as a test along rows: pixel (x, y) is inside when
// origin + stepX * x + stepY * y >= threshold, measured at the pixel's centre. Row by row the edge keeps
// floor(k / |stepX|) and its remainder for k = origin + stepY * y - threshold, stepped exactly with
// additions: the first inside pixel right of a left-bounding edge is -quotient, the last one left of a
// right-bounding edge is quotient.
class Edge {
  public:
    Edge(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t firstRow) {
        const int64_t dx = x1 - x0, dy = y1 - y0;
        const int64_t stepX = -dy * kSubpixel;
        const int64_t threshold = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;
        rowStep_ = dx * kSubpixel;
        side_ = stepX > 0 ? 1 : stepX < 0 ? -1 : 0;
        divisor_ = side_ == 0 ? 1 : (stepX > 0 ? stepX : -stepX);
        const int64_t k = dx * (kHalfPixel - y0) - dy * (kHalfPixel - x0) + rowStep_ * firstRow - threshold;
        quotient_ = FloorDiv(k, divisor_);
        remainder_ = k - quotient_ * divisor_;
        quotientStep_ = FloorDiv(rowStep_, divisor_);
        remainderStep_ = rowStep_ - quotientStep_ * divisor_;
    }

    // Narrows [from, to) to the pixels of the current row inside the edge.
    void Narrow(int64_t& from, int64_t& to) const {
        if (side_ > 0) {
            from = std::max(from, -quotient_);
        } else if (side_ < 0) {
            to = std::min(to, quotient_ + 1);
        } else if (quotient_ < 0) {
            to = from;
        }
    }

    // Without a branch: the carry flips unpredictably from row to row along a slanted edge.
    void NextRow() {
        remainder_ += remainderStep_;
        const int64_t carry = remainder_ >= divisor_;
        remainder_ -= carry * divisor_;
        quotient_ += quotientStep_ + carry;
    }

  private:
    int64_t rowStep_, divisor_, quotient_, remainder_, quotientStep_, remainderStep_;
    int side_;
};

// A value interpolated over a triangle; At(x, y) is its value at the centre of pixel (x, y).
struct Plane {
    double base = 0, dx = 0, dy = 0;

    double At(double x, double y) const { return base + dx * x + dy * y; }
};

// The triangle's corners in pixels (already in inside-positive order) and 1 / twice its area.
struct Corners {
    double x[3], y[3];
    double inverseArea;

    Plane Through(double a0, double a1, double a2) const {
        const double ex1 = x[1] - x[0], ey1 = y[1] - y[0], ex2 = x[2] - x[0], ey2 = y[2] - y[0];
        Plane plane;
        plane.dx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) * inverseArea;
        plane.dy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) * inverseArea;
        plane.base = a0 + plane.dx * (0.5 - x[0]) + plane.dy * (0.5 - y[0]);
        return plane;
    }
};

// A colour channel along one span in 16.16 fixed point; every pixel of the span stays within [0, 255].
struct Ramp {
    int32_t value;
    int32_t step;

    // `step` is the plane's own step in fixed point, worked out once per triangle. Most spans lie inside
    // [0, 255] at both ends and take it as it is; a span whose ends reach outside (pixel centres beyond a
    // corner) is clamped at both ends and stepped between them.
    static Ramp Along(const Plane& plane, int32_t step, int64_t from, int64_t to, int64_t y) {
        const double row = static_cast<double>(y);
        const double first = plane.At(static_cast<double>(from), row);
        const double last = first + plane.dx * static_cast<double>(to - from - 1);
        if (first >= 0.0 && first <= 255.0 && last >= 0.0 && last <= 255.0) {
            return {static_cast<int32_t>(first * (1 << kFractionBits)) + (1 << (kFractionBits - 1)), step};
        }
        const double low = std::clamp(first, 0.0, 255.0);
        const double high = std::clamp(last, 0.0, 255.0);
        const double count = static_cast<double>(std::max<int64_t>(to - from - 1, 1));
        const double clampedStep = (high - low) * (1 << kFractionBits) / count;
        return {static_cast<int32_t>(low * (1 << kFractionBits)) + (1 << (kFractionBits - 1)),
                static_cast<int32_t>(clampedStep + (clampedStep < 0 ? -0.5 : 0.5))};
    }
    static int32_t StepOf(const Plane& plane) {
        // Truncated towards zero, so that the drift over a span can never carry a level past an end.
        return static_cast<int32_t>(plane.dx * (1 << kFractionBits));
    }
    uint32_t Level() const { return static_cast<uint32_t>(value >> kFractionBits); }
};

// Writes `count` opaque pixels along colour ramps.
void ShadeOpaque(uint32_t* out, int count, Ramp r, Ramp g, Ramp b) {
    int i = 0;
#ifdef __SSE2__
    // Four pixels at a time: the road and the hills are gradients over much of the screen.
    auto lanes = [](const Ramp& ramp) {
        return _mm_set_epi32(ramp.value + 3 * ramp.step, ramp.value + 2 * ramp.step, ramp.value + ramp.step,
                             ramp.value);
    };
    __m128i vr = lanes(r), vg = lanes(g), vb = lanes(b);
    const __m128i sr = _mm_set1_epi32(4 * r.step), sg = _mm_set1_epi32(4 * g.step),
                  sb = _mm_set1_epi32(4 * b.step);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i red = _mm_slli_epi32(_mm_srli_epi32(vr, kFractionBits), 16);
        const __m128i green = _mm_slli_epi32(_mm_srli_epi32(vg, kFractionBits), 8);
        const __m128i blue = _mm_srli_epi32(vb, kFractionBits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_or_si128(opaque, red), _mm_or_si128(green, blue)));
        vr = _mm_add_epi32(vr, sr);
        vg = _mm_add_epi32(vg, sg);
        vb = _mm_add_epi32(vb, sb);
    }
    r.value += i * r.step;
    g.value += i * g.step;
    b.value += i * b.step;
#endif
    for (; i < count; ++i) {
        out[i] = Pack(r.Level(), g.Level(), b.Level());
        r.value += r.step;
        g.value += g.step;
        b.value += b.step;
    }
}

// A coordinate in pixels to the nearest 1/256 pixel, kept within the coordinate limit.
int64_t Snap(float pixels) {
    const float scaled = std::clamp(pixels, -kCoordinateLimit, kCoordinateLimit) * kSubpixel;
    return static_cast<int64_t>(std::floor(scaled + 0.5f));
}

}  // namespace

void Rasteriser::SetTarget(uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
}

void Rasteriser::SetRows(int top, int bottom) {
    rowTop_ = top;
    rowBottom_ = bottom;
}

void Rasteriser::FillRect(int x, int y, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
    const int y0 = std::max({y, 0, rowTop_}), y1 = std::min({y + height, height_, rowBottom_});
    for (int row = y0; row < y1 && x0 < x1; ++row) {
        FillSpan(pixels_ + static_cast<ptrdiff_t>(row) * pitch_ + x0, x1 - x0, r, g, b, a);
    }
}

void Rasteriser::DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, const RasterTexture* texture) {
    if (!pixels_) {
        return;
    }
    if (texture && (!texture->rgba || texture->width <= 0 || texture->height <= 0)) {
        texture = nullptr;
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            continue;
        }
        DrawTriangle(vertices[a], vertices[b], vertices[c], texture);
    }
}

void Rasteriser::DrawTriangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2,
                              const RasterTexture* texture) {
    const SDL_Vertex* v[3] = {&v0, &v1, &v2};
    int64_t fx[3], fy[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i]->position.x) || !std::isfinite(v[i]->position.y)) {
            return;
        }
        fx[i] = Snap(v[i]->position.x);
        fy[i] = Snap(v[i]->position.y);
    }
    int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
    if (area == 0) {
        return;
    }
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(fx[1], fx[2]);
        std::swap(fy[1], fy[2]);
        area = -area;
    }
    const SDL_Color& c0 = v[0]->color;
    const SDL_Color& c1 = v[1]->color;
    const SDL_Color& c2 = v[2]->color;
    const bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                         c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    if (uniform && c0.a == 0) {
        return;
    }

    const int64_t top = std::min({fy[0], fy[1], fy[2]}), bottom = std::max({fy[0], fy[1], fy[2]});
    const int64_t left = std::min({fx[0], fx[1], fx[2]}), right = std::max({fx[0], fx[1], fx[2]});
    const int64_t rowFrom = std::max<int64_t>(std::max(0, rowTop_), CeilDiv(top - kHalfPixel, kSubpixel));
    const int64_t rowTo =
        std::min<int64_t>(std::min(height_, rowBottom_) - 1, FloorDiv(bottom - kHalfPixel, kSubpixel));
    const int64_t columnFrom = std::max<int64_t>(0, CeilDiv(left - kHalfPixel, kSubpixel));
    const int64_t columnTo = std::min<int64_t>(width_, FloorDiv(right - kHalfPixel, kSubpixel) + 1);
    if (rowFrom > rowTo || columnFrom >= columnTo) {
        return;
    }
    Edge edges[3] = {Edge(fx[0], fy[0], fx[1], fy[1], rowFrom), Edge(fx[1], fy[1], fx[2], fy[2], rowFrom),
                     Edge(fx[2], fy[2], fx[0], fy[0], rowFrom)};

    Corners corners;
    for (int i = 0; i < 3; ++i) {
        corners.x[i] = static_cast<double>(fx[i]) / kSubpixel;
        corners.y[i] = static_cast<double>(fy[i]) / kSubpixel;
    }
    corners.inverseArea = static_cast<double>(kSubpixel * kSubpixel) / static_cast<double>(area);
    Plane red, green, blue, alpha;
    int32_t redStep = 0, greenStep = 0, blueStep = 0, alphaStep = 0;
    if (!uniform) {
        red = corners.Through(c0.r, c1.r, c2.r);
        green = corners.Through(c0.g, c1.g, c2.g);
        blue = corners.Through(c0.b, c1.b, c2.b);
        alpha = corners.Through(c0.a, c1.a, c2.a);
        redStep = Ramp::StepOf(red);
        greenStep = Ramp::StepOf(green);
        blueStep = Ramp::StepOf(blue);
        alphaStep = Ramp::StepOf(alpha);
    }
    Plane u, t;
    if (texture) {
        auto texel = [](float coordinate, int size) {
            return std::isfinite(coordinate) ? static_cast<double>(coordinate) * size : 0.0;
        };
        u = corners.Through(texel(v[0]->tex_coord.x, texture->width),
                            texel(v[1]->tex_coord.x, texture->width),
                            texel(v[2]->tex_coord.x, texture->width));
        t = corners.Through(texel(v[0]->tex_coord.y, texture->height),
                            texel(v[1]->tex_coord.y, texture->height),
                            texel(v[2]->tex_coord.y, texture->height));
    }

    for (int64_t y = rowFrom; y <= rowTo; ++y) {
        int64_t from = columnFrom, to = columnTo;
        for (Edge& edge : edges) {
            edge.Narrow(from, to);
            edge.NextRow();
        }
        if (from >= to) {
            continue;
        }
        uint32_t* out = pixels_ + y * pitch_ + from;
        const int count = static_cast<int>(to - from);
        Ramp r{}, g{}, b{}, a{};
        if (!uniform) {
            r = Ramp::Along(red, redStep, from, to, y);
            g = Ramp::Along(green, greenStep, from, to, y);
            b = Ramp::Along(blue, blueStep, from, to, y);
            a = Ramp::Along(alpha, alphaStep, from, to, y);
        }
        const bool flat = uniform || (r.step == 0 && g.step == 0 && b.step == 0 && a.step == 0);
        if (!texture) {
            if (uniform) {
                FillSpan(out, count, c0.r, c0.g, c0.b, c0.a);
            } else if (flat) {
                FillSpan(out, count, r.Level(), g.Level(), b.Level(), a.Level());
            } else if (a.Level() == 255 && a.step == 0) {
                ShadeOpaque(out, count, r, g, b);
            } else {
                for (int i = 0; i < count; ++i) {
                    const uint32_t level = a.Level();
                    if (level == 255) {
                        out[i] = Pack(r.Level(), g.Level(), b.Level());
                    } else if (level > 0) {
                        out[i] = Blend(out[i], r.Level(), g.Level(), b.Level(), level);
                    }
                    r.value += r.step;
                    g.value += g.step;
                    b.value += b.step;
                    a.value += a.step;
                }
            }
            continue;
        }
        if (uniform) {
            r.value = c0.r << kFractionBits;
            g.value = c0.g << kFractionBits;
            b.value = c0.b << kFractionBits;
            a.value = c0.a << kFractionBits;
        }
        const double row = static_cast<double>(y);
        const double uFrom = u.At(static_cast<double>(from), row),
                     tFrom = t.At(static_cast<double>(from), row);
        const float maxU = static_cast<float>(texture->width - 1),
                    maxT = static_cast<float>(texture->height - 1);
        for (int i = 0; i < count; ++i) {
            const float su = static_cast<float>(uFrom + u.dx * i), st = static_cast<float>(tFrom + t.dx * i);
            const int tx = static_cast<int>(std::clamp(su, 0.0f, maxU));
            const int ty = static_cast<int>(std::clamp(st, 0.0f, maxT));
            const uint8_t* texel = texture->rgba + (static_cast<ptrdiff_t>(ty) * texture->width + tx) * 4;
            const uint32_t level = Div255(texel[3] * a.Level());
            if (level == 255) {
                out[i] = Pack(Div255(texel[0] * r.Level()), Div255(texel[1] * g.Level()),
                              Div255(texel[2] * b.Level()));
            } else if (level > 0) {
                out[i] = Blend(out[i], Div255(texel[0] * r.Level()), Div255(texel[1] * g.Level()),
                               Div255(texel[2] * b.Level()), level);
            }
            if (!flat) {
                r.value += r.step;
                g.value += g.step;
                b.value += b.step;
                a.value += a.step;
            }
        }
    }
}

}  // namespace eng
