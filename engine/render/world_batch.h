#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"

namespace eng {

class Camera;
class RenderTarget;
class Texture;

// A vertex of a world-space shape: metres, projected through the main camera.
struct WorldVertex {
    Vec3 position{0, 0, 0};
    Color color;
    Vec2 uv{0, 0};
};

// A frame's world-space triangles: collected in any order, then projected through the camera, sorted by
// sorting layer, order in layer and submission order, and drawn with one geometry call per run of shapes
// with the same texture. Triangles with a corner outside the camera's clip range are dropped. The buffers
// keep their room, so a steady frame allocates nothing.
class WorldBatch {
  public:
    // Room for `vertexCount` vertices of one shape, valid until the next call; `indices` index them in
    // threes.
    std::span<WorldVertex> Allocate(int vertexCount, std::span<const int> indices, const Texture* texture,
                                    int sortingLayer, int orderInLayer);
    // Projects and draws everything collected into `target` through `camera` posed at `cameraWorld`.
    void Draw(const Camera& camera, const Mat4& cameraWorld, RenderTarget& target);
    // Forgets the frame's shapes.
    void Clear();

  private:
    struct Item {
        int layer;
        int order;
        uint32_t sequence;
        const Texture* texture;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    void Project(const Camera& camera, const Mat4& cameraWorld, const RenderTarget& target);
    void DrawBatch(const Texture* texture, RenderTarget& target);

    std::vector<WorldVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Item> items_;
    uint32_t sequence_ = 0;
    std::vector<SDL_Vertex> projected_;
    std::vector<uint8_t> inFront_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace eng
