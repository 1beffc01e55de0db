/*
 * Draws a string through the render system at the node's world position, and reads its settings
 * from scene fields, with "bold" mapped to a font weight by its own reader.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/render_bounds.h"
#include "engine/render/renderer_fields.h"
#include "engine/render/text_anchor_kind.h"
#include "engine/scene/node.h"

namespace eng {

void TextMesh::Draw(RenderSystem& system, const Mat4& world) {
    if (text_.empty()) {
        return;
    }
    // Scaling a copy leaves style_ as set; otherwise the size would grow again on every draw.
    TextStyle style = style_;
    style.size *= glm::length(Vec3(world[1]));
    system.DrawWorldText(text_, Vec3(world[3]), style, SortingLayer(system, GetNode()), OrderInLayer());
}

namespace {

void ReadBold(TextMesh& text, const FieldReader& fields, LoadContext&) {
    // Without the key the weight stays as it was.
    if (const std::optional<bool> bold = fields.OptionalBool("bold")) {
        text.SetWeight(*bold ? FontWeight::Bold : FontWeight::Regular);
    }
}

}  // namespace

std::span<const SceneField<TextMesh>> TextMesh::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        std::array{
            Optional<&TextMesh::SetText>("text", "the text, at most 1000 bytes (optional)",
                                         RenderBounds::kText),
            Required<&TextMesh::SetSize>("size", "line height, metres", RenderBounds::kTextSize),
            Optional<&TextMesh::SetColor>("color", "default white (optional)"),
            Optional<&TextMesh::SetAnchor>("anchor",
                                           "the anchor's name, default \"MiddleCenter\" (optional)"),
            Custom<&ReadBold>("bold", "bool", "(optional)"),
        },
        SortingFields<TextMesh>());
    return kFields;
}

}  // namespace eng
