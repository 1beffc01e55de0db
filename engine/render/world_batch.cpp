/*
 * Collects a frame's shapes in shared vertex and index buffers, then projects, sorts and draws
 * them. Allocate records each shape as an Item holding ranges into those buffers, and the caller
 * fills in the vertices before Draw. Draw sorts only the items and merges neighbours that share a
 * texture into one call. It leaves the collected shapes in place, so Clear has to run before the
 * next frame's shapes are added.
 */
#include "engine/render/world_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/portable_math/portable_math.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"

namespace eng {
namespace {

struct CameraPose {
    Vec3 position;
    Quat rotation;
};

// Normalizing the axes removes the node's scale, since quat_cast needs a pure rotation.
CameraPose PoseOf(const Mat4& world) {
    glm::mat3 basis(glm::normalize(Vec3(world[0])), glm::normalize(Vec3(world[1])),
                    glm::normalize(Vec3(world[2])));
    return {Vec3(world[3]), glm::quat_cast(basis)};
}

}  // namespace

std::span<WorldVertex> WorldBatch::Allocate(int vertexCount, std::span<const int> indices,
                                            const Texture* texture, int sortingLayer, int orderInLayer) {
    // Ranges are stored as offsets because the buffers may move as they grow. After a first shape
    // of 4 vertices and 6 indices, the next one starts at vertex 4 and index 6.
    Item item{sortingLayer,
              orderInLayer,
              sequence_++,
              texture,
              static_cast<uint32_t>(vertices_.size()),
              static_cast<uint32_t>(vertexCount),
              static_cast<uint32_t>(indices_.size()),
              static_cast<uint32_t>(indices.size())};
    items_.push_back(item);
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    vertices_.resize(vertices_.size() + vertexCount);
    return {vertices_.data() + item.firstVertex, item.vertexCount};
}

void WorldBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
    sequence_ = 0;
}

void WorldBatch::Project(const Camera& camera, const Mat4& cameraWorld, const RenderTarget& target) {
    const CameraPose pose = PoseOf(cameraWorld);
    const Quat inverse = glm::inverse(pose.rotation);
    // The field of view is the full vertical angle, so half of it gives the view's half height at
    // depth 1.
    const float tanHalf = portable::Tan(glm::radians(camera.FieldOfView()) * 0.5f);
    const float halfHeight = tanHalf;
    const float halfWidth = tanHalf * camera.Aspect();
    const ViewRect& view = target.View();
    const float width = static_cast<float>(view.width);
    const float height = static_cast<float>(view.height);

    projected_.resize(vertices_.size());
    inFront_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const WorldVertex& vertex = vertices_[i];
        Vec3 local = inverse * (vertex.position - pose.position);
        bool visible = local.z >= camera.NearClip() && local.z <= camera.FarClip();
        inFront_[i] = visible;
        float depth = visible ? local.z : 1.0f;
        float ndcX = local.x / (depth * halfWidth);
        float ndcY = local.y / (depth * halfHeight);
        SDL_Vertex& out = projected_[i];
        // Y is flipped because screen rows run downwards. With a 90 degree view, aspect 2 and an
        // 800 wide view at 0, a point at x 2 and depth 2 has ndcX 0.5 and lands at 600.
        out.position = {view.x + (ndcX + 1) * 0.5f * width, view.y + (1 - ndcY) * 0.5f * height};
        out.color = ToSdlColor(vertex.color);
        out.tex_coord = {vertex.uv.x, vertex.uv.y};
    }
}

void WorldBatch::Draw(const Camera& camera, const Mat4& cameraWorld, RenderTarget& target) {
    Project(camera, cameraWorld, target);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        // std::sort does not keep equal items in order, so the sequence number makes later shapes
        // draw on top.
        return a.sequence < b.sequence;
    });

    batchVertices_.clear();
    batchIndices_.clear();
    const Texture* batchTexture = nullptr;
    for (const Item& item : items_) {
        // A texture change ends the batch. If no triangles were kept there is nothing to draw, and
        // the leftover vertices stay unreferenced.
        if (item.texture != batchTexture && !batchIndices_.empty()) {
            DrawBatch(batchTexture, target);
        }
        batchTexture = item.texture;
        int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), projected_.begin() + item.firstVertex,
                              projected_.begin() + item.firstVertex + item.vertexCount);
        const int* indices = indices_.data() + item.firstIndex;
        for (uint32_t t = 0; t + 2 < item.indexCount; t += 3) {
            int a = indices[t], b = indices[t + 1], c = indices[t + 2];
            // Indices count from the shape's own first vertex, so one past vertexCount would reach
            // into another shape.
            if (a < 0 || b < 0 || c < 0 || static_cast<uint32_t>(std::max({a, b, c})) >= item.vertexCount) {
                continue;
            }
            if (!inFront_[item.firstVertex + a] || !inFront_[item.firstVertex + b] ||
                !inFront_[item.firstVertex + c]) {
                continue;
            }
            // Adding base moves the indices to the shape's place in the batch: after 4 earlier
            // vertices, 0, 1, 2 become 4, 5, 6.
            batchIndices_.push_back(base + a);
            batchIndices_.push_back(base + b);
            batchIndices_.push_back(base + c);
        }
    }
    if (!batchIndices_.empty()) {
        DrawBatch(batchTexture, target);
    }
}

void WorldBatch::DrawBatch(const Texture* texture, RenderTarget& target) {
    target.Draw(batchVertices_, batchIndices_, texture);
    // Both lists are emptied together, so the next shape's base starts again at 0.
    batchVertices_.clear();
    batchIndices_.clear();
}

}  // namespace eng
