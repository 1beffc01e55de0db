#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"

namespace eng {
class Node;
class SpriteRenderer;
class Tweens;
}  // namespace eng

namespace rr {

// Tints the sprites of a road, base or background piece by replacing their hue only: each sprite keeps the
// saturation and value its artwork has. The artwork's colours are read the first time the piece is tinted,
// while its sprites still show the template's colours, so a fade still running when the next tint comes
// (whose colour of the moment is a mix of two hues, greyer than either) never passes its greyness on. A
// sprite has one colour fade at a time: a new one replaces the one running.
class RoadColor : public eng::Component {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<RoadColor>> SceneFields();

    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kTreeGroups = 5;

    // Empty, or 5 entries: entry k-1 decides by its own active flag whether tree group k is tinted.
    // Kept as spelled: scene-file key, see docs/glossary.md.
    std::vector<eng::Node*> objObjs;
    eng::SpriteRenderer* sprMain = nullptr;
    // Tinted with the road (or layer) hue; all take the saturation and value of the first.
    std::vector<eng::SpriteRenderer*> sprsOther;
    // Tree groups 1..5; each takes the saturation and value of its first sprite.
    std::vector<eng::SpriteRenderer*> sprs1, sprs2, sprs3, sprs4, sprs5;
    // The artwork's hue, saturation and value of `sprMain`, and of the first sprite of the group last tinted.
    float fSprMainH = 0, fSprMainS = -1, fSprMainV = -1;
    float fSprsH = 0, fSprsS = -1, fSprsV = -1;
    eng::Color colChange;

    // At once: main, other and visible tree sprites to hue `fH`.
    void SetStartColor(float fH);
    // Fades main and other sprites to hue `fH`; trees untouched.
    void ChangeColor(float fH);
    // Fades the visible tree groups to hue `fTreeH`.
    void SetTreeColor(float fTreeH);

    void OnDestroy() override;

    // How many sprites the piece can fade at once: the main one, the others and every tree group.
    int TintedSprites() const;

  private:
    // Groups whose artwork is kept: the others (0) and tree groups 1..5.
    static constexpr int kGroups = 1 + kTreeGroups;

    const std::vector<eng::SpriteRenderer*>& TreeGroup(int k) const;
    bool TreeGroupShown(int k) const;
    void ReadArtwork();
    void ReadMain();
    // `group` 0 is sprsOther, 1..5 the tree groups.
    void ReadFirstOf(int group);
    void Fade(eng::SpriteRenderer& sprite, const eng::Color& target);
    void FadeAll(const std::vector<eng::SpriteRenderer*>& group, const eng::Color& target);
    eng::Tweens* GetTweens() const;

    bool artworkRead_ = false;
    eng::Hsv artworkMain_{};
    std::array<eng::Hsv, kGroups> artworkGroups_{};
};

}  // namespace rr
