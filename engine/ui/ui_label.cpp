/*
 * Draws text as textured quads that are kept between frames. Setters only mark the layout dirty
 * when a value really changes; Draw then picks the atlas for the on-screen size, lays the quads
 * out again if anything they depend on has changed, and submits them. PrepareNext works apart from
 * that, filling an atlas one piece per call before the label is first drawn. The two share no
 * atlas pointer, so Draw finds its atlas by itself.
 */
#include "engine/ui/ui_label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_anchor_kind.h"
#include "engine/render/text_layout.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_rect_fields.h"
#include "engine/ui/ui_root.h"

namespace eng {
namespace {

// Replaces `out` with one white textured quad per inked glyph of `text`, placed in `box` by `alignment`.
// Reuses `out`'s storage.
void LayOutQuads(std::string_view text, float size, TextAnchor alignment, const UIBox& box, FontAtlas& atlas,
                 ShapeMesh& out) {
    out.Clear();
    const Color white = Color::White();
    LayOutGlyphs(text, size, alignment, box.min, box.Size(), atlas, [&](const GlyphQuad& quad) {
        // Indices count from the start of the whole mesh, so each glyph's are offset by the
        // vertices already there.
        const int first = static_cast<int>(out.vertices.size());
        out.vertices.push_back({quad.a, white, quad.uvA});
        out.vertices.push_back({{quad.b.x, quad.a.y}, white, {quad.uvB.x, quad.uvA.y}});
        out.vertices.push_back({quad.b, white, quad.uvB});
        out.vertices.push_back({{quad.a.x, quad.b.y}, white, {quad.uvA.x, quad.uvB.y}});
        // Two triangles share the diagonal from corner a to corner b: 0-1-2 and 0-2-3.
        out.indices.insert(out.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    });
}

}  // namespace

UILabel::UILabel() {
    text_.reserve(kReservedGlyphs);
    // Each glyph takes four vertices and six indices.
    quads_.vertices.reserve(4 * kReservedGlyphs);
    quads_.indices.reserve(6 * kReservedGlyphs);
}

void UILabel::SetText(std::string_view text) {
    if (text != text_) {
        text_.assign(text);
        dirty_ = true;
    }
}

void UILabel::SetFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        dirty_ = true;
    }
}

void UILabel::SetAlignment(TextAnchor alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        dirty_ = true;
    }
}

void UILabel::SetBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        dirty_ = true;
    }
}

void UILabel::SetShrinkToFit(bool shrink) {
    if (shrink != shrinkToFit_) {
        shrinkToFit_ = shrink;
        dirty_ = true;
    }
}

void UILabel::SetMinFontSize(float size) {
    if (size != minFontSize_) {
        minFontSize_ = size;
        dirty_ = true;
    }
}

UIBox UILabel::InkBox() const {
    if (quads_.vertices.empty()) {
        return {};
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box when the
    // text lies away from it.
    UIBox ink{quads_.vertices.front().position, quads_.vertices.front().position};
    for (const auto& vertex : quads_.vertices) {
        ink.min = glm::min(ink.min, vertex.position);
        ink.max = glm::max(ink.max, vertex.position);
    }
    return ink;
}

void UILabel::Draw(UICanvas& canvas) {
    if (text_.empty() || fontSize_ <= 0) {
        return;
    }
    // The atlas follows the size the text has on screen, scaled nodes included.
    const float frameScale = glm::length(Vec3(canvas.Frame()[1]));
    // The frame's second column carries the vertical scale. A size of 48 in a frame scaled by 0.5,
    // at a design scale of 2, asks for a 48-pixel atlas.
    const float pixels = fontSize_ * frameScale * canvas.Render().DesignScale();
    if (pixels <= 0) {
        return;
    }
    FontAtlas* atlas =
        canvas.Render().Fonts().AtlasFor(bold_ ? FontWeight::Bold : FontWeight::Regular, pixels);
    if (!atlas) {
        return;
    }
    const UIBox box = LocalBox();
    // The texture coordinates belong to one atlas and the positions to one box, so a change of
    // either makes the kept quads wrong even when no setter was called.
    if (dirty_ || atlas != atlas_ || box.min != laidOutBox_.min || box.max != laidOutBox_.max) {
        float size = fontSize_;
        if (shrinkToFit_) {
            const Vec2 extent = TextExtent(text_, fontSize_, *atlas);
            // The tighter axis decides, and a text that fits keeps a factor of 1. Text 400 wide in
            // a box 200 wide gives 0.5, so size 48 becomes 24.
            const float fit = std::min(extent.x > box.Size().x ? box.Size().x / extent.x : 1.0f,
                                       extent.y > box.Size().y ? box.Size().y / extent.y : 1.0f);
            // With a minimum of 30 that 24 would be raised to 30. Capping the minimum at the font
            // size stops a larger minimum from enlarging the text.
            size = std::max(fontSize_ * fit, std::min(minFontSize_, fontSize_));
        }
        LayOutQuads(text_, size, alignment_, box, *atlas, quads_);
        shownFontSize_ = size;
        atlas_ = atlas;
        laidOutBox_ = box;
        dirty_ = false;
    }
    // The quads are white and take the label's colour here, so a new colour needs no new layout.
    canvas.Draw(quads_.vertices, quads_.indices, &atlas->AtlasTexture(), GetColor());
}

bool UILabel::PrepareNext(Engine& engine) {
    constexpr char32_t kLastAscii = U'~';
    auto* render = engine.FindService<RenderSystem>();
    // Returning false ends the work; true asks for another call.
    if (!render || !render->HasTarget() || fontSize_ <= 0 || nextGlyphAhead_ > kLastAscii) {
        return false;
    }
    // Finding (and making) the atlas is a piece of its own, and so is each glyph: a large one takes a while.
    if (!atlasAhead_) {
        // The scale the label will most likely be drawn at: its nodes' up to the UI root.
        float scale = 1;
        for (const Node* node = &GetNode(); node && !node->GetComponent<UIRoot>(); node = node->Parent()) {
            // The absolute value matches Draw, where a mirrored node still has a positive length.
            scale *= std::abs(node->LocalScale().y);
        }
        const float pixels = fontSize_ * scale * render->DesignScale();
        atlasAhead_ = pixels > 0
                          ? render->Fonts().AtlasFor(bold_ ? FontWeight::Bold : FontWeight::Regular, pixels)
                          : nullptr;
        return atlasAhead_ != nullptr;
    }
    // One glyph per call, from space to '~', makes 95 calls after the one that found the atlas;
    // the last returns false.
    atlasAhead_->Get(nextGlyphAhead_++);
    return nextGlyphAhead_ <= kLastAscii;
}

namespace {

// "overflow" is accepted but changes nothing, as a label does not shrink by default. Any other
// name is reported and leaves the label as it was.
void ReadOverflow(UILabel& label, const FieldReader& fields, LoadContext&) {
    if (const auto overflow = fields.OptionalString("overflow")) {
        if (*overflow == "shrink") {
            label.SetShrinkToFit(true);
        } else if (*overflow != "overflow") {
            fields.Report("overflow", "must be \"shrink\" or \"overflow\"");
        }
    }
}

}  // namespace

std::span<const SceneField<UILabel>> UILabel::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        WidgetFields<UILabel>(),
        std::array{
            Optional<&UILabel::SetText>("text", "the text, at most 1000 bytes (optional)", UIBounds::kText),
            Optional<&UILabel::SetFontSize>("fontSize", "line height, design pixels, default 48 (optional)",
                                            UIBounds::kFontSize),
            Optional<&UILabel::SetAlignment>("alignment",
                                             "the anchor's name, default \"MiddleCenter\" (optional)"),
            Optional<&UILabel::SetBold>("bold", "(optional)"),
            Custom<&ReadOverflow>("overflow", "name",
                                  "\"shrink\" to fit its width, or \"overflow\" (optional)"),
            Optional<&UILabel::SetMinFontSize>("minFontSize", "the smallest a shrinking text gets (optional)",
                                               UIBounds::kMinFontSize),
        });
    return kFields;
}

}  // namespace eng
