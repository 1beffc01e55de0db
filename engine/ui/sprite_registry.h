#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"
#include "engine/ui/vector_shapes.h"

namespace eng {

class Engine;

// A vector drawing in the unit box: (0, 0) is its top-left corner, (1, 1) its bottom-right. Shapes are
// drawn in the order they were added, later ones over earlier ones.
class VectorSprite {
  public:
    explicit VectorSprite(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // A simple polygon; an outline that is not one is logged (naming the sprite) and left out.
    VectorSprite& Polygon(std::vector<Vec2> outline, const Color& color);
    VectorSprite& Circle(const Vec2& centre, float radius, const Color& color);
    VectorSprite& RoundedRect(const Vec2& min, const Vec2& max, float radius, const Color& color);
    void Clear() { mesh_.Clear(); }

    const ShapeMesh& Mesh() const { return mesh_; }

  private:
    std::string name_;
    ShapeMesh mesh_;
};

// Sprites by name, registered by the game ("T1", "UI_Icon_SoundOn", ...) and drawn by UISprite.
class SpriteRegistry {
  public:
    explicit SpriteRegistry(Engine&) {}

    // The sprite `name`, emptied when it already exists (sprites that point to it see the new drawing).
    VectorSprite& Add(std::string name);
    const VectorSprite* Find(std::string_view name) const;

  private:
    std::map<std::string, std::unique_ptr<VectorSprite>, std::less<>> sprites_;
};

}  // namespace eng
