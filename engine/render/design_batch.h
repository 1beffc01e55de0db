#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"

namespace eng {

class RenderTarget;
class Texture;

// A vertex of a design-space shape. Design space is the UI's: 1080 x 1920 units over the letterboxed view,
// origin at the TOP-LEFT corner, x to the right, y DOWN.
struct DesignVertex {
    Vec2 position{0, 0};
    Color color;
    Vec2 uv{0, 0};
};

// A frame's design-space triangles, drawn over the world in submission order: consecutive shapes with the
// same texture share one geometry call. Indices outside their shape are dropped. The buffers keep their
// room, so a steady frame allocates nothing.
class DesignBatch {
  public:
    void Add(std::span<const DesignVertex> vertices, std::span<const int> indices, const Texture* texture);
    // Draws everything added into `target`'s view, `scale` view pixels per design unit.
    void Draw(float scale, RenderTarget& target);
    // Forgets the frame's shapes.
    void Clear();

  private:
    struct Run {
        const Texture* texture;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    std::vector<DesignVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Run> runs_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace eng
