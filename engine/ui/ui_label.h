#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/io/prepares_ahead.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_widget.h"
#include "engine/ui/vector_shapes.h"

namespace eng {

// Text in the rectangle, placed by its alignment. The glyph quads are laid out once and kept: an unchanged
// label only submits them, and a changed one lays them out again into the same storage, so a label that
// changes every frame stops allocating once its longest text has been seen; room for kReservedGlyphs is
// made with the label, so a count that gains a digit during a run does not allocate.
//
// Built ahead in a scene loaded in slices, a label makes its font atlas and rasterises the printable ASCII
// glyphs into it a few at a time, so neither its first picture nor a digit first shown during play
// stalls a frame.
class UILabel : public UIWidget, public PreparesAhead {
  public:
    static std::span<const SceneField<UILabel>> SceneFields();

    static constexpr size_t kReservedGlyphs = 32;

    UILabel();
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // Line height in design units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    // Shrink to fit: a text too wide or too tall for the box is drawn smaller, as much as it needs but no
    // smaller than the minimum size (a text that does not fit even then overflows at the minimum). The
    // glyphs come from the atlas of the full size, so a shrinking text makes no new atlas.
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink);
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size);
    // The size the text was last laid out at, and the rectangle its glyphs cover in the label's frame
    // (empty before the first draw).
    float ShownFontSize() const { return shownFontSize_; }
    UIBox InkBox() const;

    void Draw(UICanvas& canvas) override;
    bool PrepareNext(Engine& engine) override;

  private:
    std::string text_;
    float fontSize_ = 48;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    bool shrinkToFit_ = false;
    float minFontSize_ = 0;
    float shownFontSize_ = 0;
    // What the quads were laid out for.
    bool dirty_ = true;
    FontAtlas* atlas_ = nullptr;
    UIBox laidOutBox_;
    ShapeMesh quads_;
    FontAtlas* atlasAhead_ = nullptr;
    char32_t nextGlyphAhead_ = U' ';
};

}  // namespace eng
