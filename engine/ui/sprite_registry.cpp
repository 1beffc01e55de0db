/*
 * Builds named vector drawings by appending shapes to a sprite's mesh, and keeps the sprites in a
 * map that owns them.
 */
#include "engine/ui/sprite_registry.h"

#include "engine/core/log.h"

namespace eng {

VectorSprite& VectorSprite::Polygon(std::vector<Vec2> outline, const Color& color) {
    if (!AppendPolygon(mesh_, outline, color)) {
        Log::Warning("ui: sprite \"" + name_ + "\": a polygon of " + std::to_string(outline.size()) +
                     " points is not a simple polygon and is left out");
    }
    return *this;
}

VectorSprite& VectorSprite::Circle(const Vec2& centre, float radius, const Color& color) {
    AppendCircle(mesh_, centre, radius, color);
    return *this;
}

VectorSprite& VectorSprite::RoundedRect(const Vec2& min, const Vec2& max, float radius, const Color& color) {
    AppendRoundedRect(mesh_, min, max, radius, color);
    return *this;
}

VectorSprite& SpriteRegistry::Add(std::string name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        it->second->Clear();
        return *it->second;
    }
    auto sprite = std::make_unique<VectorSprite>(name);
    // Taken before the pointer moves into the map; the sprite itself stays at its heap address, so
    // the reference remains good.
    VectorSprite& ref = *sprite;
    sprites_.emplace(std::move(name), std::move(sprite));
    return ref;
}

const VectorSprite* SpriteRegistry::Find(std::string_view name) const {
    // The map's std::less<> compares a string_view with the keys directly, so a lookup builds no
    // std::string.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

}  // namespace eng
