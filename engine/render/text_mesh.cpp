/*
 * Draws text at its node's world position, scaling a copy of the style so the factor does not
 * build up from frame to frame.
 */
#include "engine/render/text_mesh.h"

#include "engine/scene/node.h"

namespace eng {

void TextMesh::Draw(RenderSystem& system, const Mat4& world) {
    if (text_.empty()) {
        return;
    }
    TextStyle style = style_;
    // Column 1 is the node's y axis in world space, so its length is the vertical scale.
    style.size *= glm::length(Vec3(world[1]));
    system.DrawWorldText(text_, Vec3(world[3]), style, SortingLayer(system, GetNode()), OrderInLayer());
}

}  // namespace eng
