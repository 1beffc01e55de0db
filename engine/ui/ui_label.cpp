#include "engine/ui/ui_label.h"

#include "engine/ui/text_layout.h"

namespace eng {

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

void UILabel::Draw(UICanvas& canvas) {
    if (text_.empty() || fontSize_ <= 0) {
        return;
    }
    // The atlas follows the size the text has on screen, scaled nodes included.
    const float frameScale = glm::length(Vec3(canvas.Frame()[1]));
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
    if (dirty_ || atlas != atlas_ || box.min != laidOutBox_.min || box.max != laidOutBox_.max) {
        LayoutText(text_, fontSize_, alignment_, box, *atlas, quads_);
        atlas_ = atlas;
        laidOutBox_ = box;
        dirty_ = false;
    }
    canvas.Draw(quads_.vertices, quads_.indices, &atlas->AtlasTexture(), GetColor());
}

}  // namespace eng
