/*
 * Recolours a piece by replacing the hue of its sprites while keeping the saturation and value of
 * the artwork. Those are read once, before the first tint, and every colouring method gets them
 * through ReadMain or ReadFirstOf. SetStartColor writes colours directly, whereas ChangeColor and
 * SetTreeColor fade to them, with one fade at a time per sprite. The tree groups are tinted only
 * when objObjs has 5 entries, and then only those whose node is active.
 */
#include "game/world/road_color.h"

#include "engine/io/scene_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace rr {

// Groups count from 1 to 5. Other numbers fall through to sprs5, so callers handle group 0,
// sprsOther, themselves.
const std::vector<eng::SpriteRenderer*>& RoadColor::TreeGroup(int k) const {
    switch (k) {
        case 1:
            return sprs1;
        case 2:
            return sprs2;
        case 3:
            return sprs3;
        case 4:
            return sprs4;
        default:
            return sprs5;
    }
}

// Needs objObjs at its full 5 entries, which callers check first; group 3 reads entry 2.
bool RoadColor::TreeGroupShown(int k) const {
    return objObjs[static_cast<size_t>(k - 1)]->ActiveSelf() && !TreeGroup(k).empty();
}

// Counts hidden groups too, so it is an upper bound on the fades of one piece, as SizeForStreaming
// needs.
int RoadColor::TintedSprites() const {
    size_t sprites = (sprMain ? 1 : 0) + sprsOther.size();
    for (int k = 1; k <= kTreeGroups; ++k) {
        sprites += TreeGroup(k).size();
    }
    return static_cast<int>(sprites);
}

void RoadColor::ReadArtwork() {
    // Later reads would find tinted or half-faded colours, whose saturation and value need not be
    // the artwork's.
    if (artworkRead_) {
        return;
    }
    artworkRead_ = true;
    if (sprMain) {
        artworkMain_ = eng::RgbToHsv(sprMain->GetColor());
    }
    for (int group = 0; group < kGroups; ++group) {
        // The first sprite speaks for its whole group, which then gets one common colour.
        const std::vector<eng::SpriteRenderer*>& sprites = group == 0 ? sprsOther : TreeGroup(group);
        if (!sprites.empty()) {
            artworkGroups_[static_cast<size_t>(group)] = eng::RgbToHsv(sprites.front()->GetColor());
        }
    }
}

void RoadColor::ReadMain() {
    ReadArtwork();
    fSprMainH = artworkMain_.h;
    fSprMainS = artworkMain_.s;
    fSprMainV = artworkMain_.v;
}

// The fSprs fields are shared by all groups, so a caller must use them before it reads the next
// group.
void RoadColor::ReadFirstOf(int group) {
    ReadArtwork();
    const eng::Hsv& hsv = artworkGroups_[static_cast<size_t>(group)];
    fSprsH = hsv.h;
    fSprsS = hsv.s;
    fSprsV = hsv.v;
}

eng::Tweens* RoadColor::GetTweens() const {
    eng::Engine* engine = GetEngine();
    return engine ? &engine->Service<eng::Tweens>() : nullptr;
}

void RoadColor::Fade(eng::SpriteRenderer& sprite, const eng::Color& target) {
    if (eng::Tweens* tweens = GetTweens()) {
        // Two fades on one sprite would both write its colour; stopping the old one also keeps to
        // the slots SizeForStreaming reserved.
        tweens->Kill(&sprite);
        eng::DoColor(*tweens, sprite, target, kFadeSeconds);
    } else {
        sprite.SetColor(target);
    }
}

void RoadColor::FadeAll(const std::vector<eng::SpriteRenderer*>& group, const eng::Color& target) {
    for (eng::SpriteRenderer* sprite : group) {
        Fade(*sprite, target);
    }
}

void RoadColor::SetStartColor(float fH) {
    if (sprMain) {
        ReadMain();
        // With fH 0.55, an artwork of hue 0.3, saturation 0.6 and value 0.8 becomes 0.55, 0.6,
        // 0.8.
        sprMain->SetColor(eng::HsvToRgb(fH, fSprMainS, fSprMainV));
    }
    if (!sprsOther.empty()) {
        ReadFirstOf(0);
        const eng::Color tint = eng::HsvToRgb(fH, fSprsS, fSprsV);
        for (eng::SpriteRenderer* sprite : sprsOther) {
            sprite->SetColor(tint);
        }
    }
    if (objObjs.size() != kTreeGroups) {
        return;
    }
    for (int k = 1; k <= kTreeGroups; ++k) {
        if (TreeGroupShown(k)) {
            ReadFirstOf(k);
            const eng::Color tint = eng::HsvToRgb(fH, fSprsS, fSprsV);
            for (eng::SpriteRenderer* sprite : TreeGroup(k)) {
                sprite->SetColor(tint);
            }
        }
    }
}

// Unlike SetStartColor, leaves the tree groups alone: their hue comes from SetTreeColor and does
// not follow the road.
void RoadColor::ChangeColor(float fH) {
    if (sprMain) {
        ReadMain();
        colChange = eng::HsvToRgb(fH, fSprMainS, fSprMainV);
        Fade(*sprMain, colChange);
    }
    if (sprsOther.empty()) {
        return;
    }
    ReadFirstOf(0);
    colChange = eng::HsvToRgb(fH, fSprsS, fSprsV);
    FadeAll(sprsOther, colChange);
}

void RoadColor::SetTreeColor(float fTreeH) {
    if (objObjs.size() != kTreeGroups) {
        return;
    }
    for (int k = 1; k <= kTreeGroups; ++k) {
        // A hidden group keeps its old colour, so showing another group later calls for a new
        // SetTreeColor.
        if (TreeGroupShown(k)) {
            ReadFirstOf(k);
            colChange = eng::HsvToRgb(fTreeH, fSprsS, fSprsV);
            FadeAll(TreeGroup(k), colChange);
        }
    }
}

void RoadColor::OnDestroy() {
    eng::Engine* engine = GetEngine();
    eng::Tweens* tweens = engine ? engine->FindService<eng::Tweens>() : nullptr;
    if (!tweens) {
        return;
    }
    // A fade must not outlive the sprite it writes to.
    auto kill = [tweens](const std::vector<eng::SpriteRenderer*>& group) {
        for (eng::SpriteRenderer* sprite : group) {
            tweens->Kill(sprite);
        }
    };
    if (sprMain) {
        tweens->Kill(sprMain);
    }
    // Hidden groups are included, as a fade may still be running from when they were shown.
    for (const auto* group : {&sprsOther, &sprs1, &sprs2, &sprs3, &sprs4, &sprs5}) {
        kill(*group);
    }
}

namespace {

bool ReadTreeSets(RoadColor& color, const eng::FieldReader& fields, eng::LoadContext& context) {
    if (!fields.Has("objObjs")) {
        return true;
    }
    const int errorsBefore = fields.Errors();
    const size_t count = fields.StringList("objObjs").size();
    if (fields.Errors() != errorsBefore) {
        return false;
    }
    // With 0 entries the colouring methods skip the tree groups; another count could not be
    // matched to sprs1 to sprs5.
    if (count != 0 && count != RoadColor::kTreeGroups) {
        fields.Report("objObjs", "needs 0 or 5 entries");
        return false;
    }
    context.ResolveNodeList(fields, "objObjs",
                            [&color](const std::vector<eng::Node*>& sets) { color.objObjs = sets; });
    return true;
}

template <auto Member>
constexpr eng::SceneField<RoadColor> Sprites(std::string_view key, std::string_view doc) {
    return eng::ReferenceList<Member, eng::MissingComponent::kError, false, eng::Presence::kOptional>(
        key, doc, "SpriteRenderer");
}

}  // namespace

std::span<const eng::SceneField<RoadColor>> RoadColor::SceneFields() {
    // Static, because the returned span points into it.
    static constexpr std::array kFields{
        eng::Custom<&ReadTreeSets>("objObjs", "list of 0 or 5 nodes", "the tree groups (optional)"),
        eng::Reference<&RoadColor::sprMain, eng::MissingComponent::kError, eng::Presence::kOptional>(
            "sprMain", "the piece's own sprite (optional)", "SpriteRenderer"),
        Sprites<&RoadColor::sprsOther>("sprsOther", "sprites tinted with the road (optional)"),
        Sprites<&RoadColor::sprs1>("sprs1", "sprites of tree group 1 (optional)"),
        Sprites<&RoadColor::sprs2>("sprs2", "sprites of tree group 2 (optional)"),
        Sprites<&RoadColor::sprs3>("sprs3", "sprites of tree group 3 (optional)"),
        Sprites<&RoadColor::sprs4>("sprs4", "sprites of tree group 4 (optional)"),
        Sprites<&RoadColor::sprs5>("sprs5", "sprites of tree group 5 (optional)"),
    };
    return kFields;
}

}  // namespace rr
