/*
 * Collects shapes in design units during a frame and turns them into view pixels when drawn. Add
 * groups neighbouring shapes by texture into runs over shared arrays, Draw issues at most one call
 * per run, and Clear has to follow before the next frame's shapes.
 */
#include "engine/render/design_batch.h"

#include "engine/render/render_target.h"

namespace eng {

void DesignBatch::Add(std::span<const DesignVertex> vertices, std::span<const int> indices,
                      const Texture* texture) {
    // Only the last run can be extended; joining an earlier one with the same texture would change
    // which shape covers which.
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back(
            {texture, static_cast<uint32_t>(vertices_.size()), 0, static_cast<uint32_t>(indices_.size()), 0});
    }
    Run& run = runs_.back();
    // Indices are stored relative to the run: after a shape of 4 vertices, index 2 of the next
    // becomes 6.
    int base = static_cast<int>(run.vertexCount);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        indices_.push_back(base + index);
    }
    run.vertexCount += static_cast<uint32_t>(vertices.size());
    run.indexCount += static_cast<uint32_t>(indices.size());
}

void DesignBatch::Draw(float scale, RenderTarget& target) {
    const ViewRect& view = target.View();
    for (const Run& run : runs_) {
        batchVertices_.clear();
        batchIndices_.clear();
        for (uint32_t i = 0; i < run.vertexCount; ++i) {
            const DesignVertex& vertex = vertices_[run.firstVertex + i];
            batchVertices_.push_back(
                {{view.x + vertex.position.x * scale, view.y + vertex.position.y * scale},
                 ToSdlColor(vertex.color),
                 {vertex.uv.x, vertex.uv.y}});
        }
        for (uint32_t i = 0; i < run.indexCount; ++i) {
            int index = indices_[run.firstIndex + i];
            if (index >= 0 && static_cast<uint32_t>(index) < run.vertexCount) {
                batchIndices_.push_back(index);
            }
        }
        // Keeps whole triangles only, so 8 remaining indices become 6.
        batchIndices_.resize(batchIndices_.size() / 3 * 3);
        if (!batchIndices_.empty()) {
            target.Draw(batchVertices_, batchIndices_, run.texture);
        }
    }
}

void DesignBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

}  // namespace eng
