/*
 * Draws a UI rectangle either as a registry sprite stretched over it or as a plain rounded fill,
 * chosen by whether a sprite name is set. The plain mesh is rebuilt only on change, while a
 * sprite's vertices are placed anew at each draw. Colour is passed with the draw call, so a tint
 * change touches no mesh.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_rect_fields.h"

namespace eng {

void UISprite::SetSpriteName(std::string_view name) {
    // Only a different name re-arms the missing-sprite warning; setting the same one again does
    // not repeat it.
    if (name != spriteName_) {
        spriteName_.assign(name);
        missingLogged_ = false;
    }
}

void UISprite::Draw(UICanvas& canvas) {
    const UIBox box = LocalBox();
    if (!spriteName_.empty()) {
        DrawNamed(canvas, box);
        return;
    }
    // The remembered radius starts at -1, so a first draw with radius 0 already builds the mesh.
    if (box.min != plainBox_.min || box.max != plainBox_.max || cornerRadius_ != plainRadius_) {
        plain_.Clear();
        AppendRoundedRect(plain_, box.min, box.max, cornerRadius_, Color::White());
        plainBox_ = box;
        plainRadius_ = cornerRadius_;
    }
    canvas.Draw(plain_.vertices, plain_.indices, nullptr, GetColor());
}

void UISprite::DrawNamed(UICanvas& canvas, const UIBox& box) {
    const SpriteRegistry* registry = GetEngine() ? GetEngine()->FindService<SpriteRegistry>() : nullptr;
    const VectorSprite* sprite = registry ? registry->Find(spriteName_) : nullptr;
    if (!sprite) {
        if (!missingLogged_) {
            missingLogged_ = true;
            Log::Warning("ui: " + GetNode().Path() + ": no sprite named \"" + spriteName_ + "\"");
        }
        return;
    }
    const ShapeMesh& unit = sprite->Mesh();
    placed_.vertices.resize(unit.vertices.size());
    const Vec2 size = box.Size();
    for (size_t i = 0; i < unit.vertices.size(); ++i) {
        placed_.vertices[i] = unit.vertices[i];
        // For example, unit position (0.5, 0.5) in a 200 x 100 box whose min is (-100, -50) lands
        // at (0, 0).
        placed_.vertices[i].position = box.min + unit.vertices[i].position * size;
    }
    canvas.Draw(placed_.vertices, unit.indices, nullptr, GetColor());
}

std::span<const SceneField<UISprite>> UISprite::SceneFields() {
    static constexpr std::array kFields =
        JoinFields(WidgetFields<UISprite>(),
                   std::array{Optional<&UISprite::SetSpriteName>(
                                  "sprite", "the sprite's name in the sprite registry (optional)"),
                              Optional<&UISprite::SetCornerRadius>(
                                  "cornerRadius", "rounded corners, design pixels (optional)")});
    return kFields;
}

}  // namespace eng
