/*
 * Turns the current road hue into a whole colour scheme and hands it to the live pieces and the
 * sky. StartSetMapColors sets the colours at once for the first stretch; ChangeMapColor draws a
 * new palette entry and fades to it. Both derive the sky and background hues from fColorH first,
 * so it must be up to date by then.
 */
#include "engine/scene/engine.h"
#include "game/world/map_manager.h"
#include "game/world/road_color.h"
#include "game/world/scheme_hues.h"
#include "game/world/sky_color.h"

namespace rr {
namespace {

constexpr float kSkyShift = 0.3f;

}  // namespace

void MapManager::DeriveHues() {
    const float shift = GetEngine()->GetRandom().Range(-kSkyShift, kSkyShift);
    const SchemeHues hues = DeriveSchemeHues(fColorH, shift);
    fSkyH = hues.fSkyH;
    fBG2H = hues.fBG2H;
    fBG3H = hues.fBG3H;
}

// Cuts off instead of wrapping round: 1.2 becomes 1, not 0.2.
void MapManager::ClampSkyHue() {
    if (fSkyH < 0) {
        fSkyH = 0;
    } else if (fSkyH > 1) {
        fSkyH = 1;
    }
}

void MapManager::StartSetMapColors() {
    DeriveHues();
    for (eng::Node* piece : lstMapObjs) {
        if (RoadColor* color = ColorOf(*piece)) {
            color->SetStartColor(fColorH);
        }
    }
    for (eng::Node* piece : lstBGL2Objs) {
        if (RoadColor* color = ColorOf(*piece)) {
            color->SetStartColor(fBG2H);
        }
    }
    for (eng::Node* piece : lstBGL3Objs) {
        if (RoadColor* color = ColorOf(*piece)) {
            color->SetStartColor(fBG3H);
        }
    }
    ClampSkyHue();
    if (SkyColor::_instance) {
        SkyColor::_instance->SetStartColor(fSkyH);
    }
}

void MapManager::ChangeMapColor() {
    // The draw may give the current colour again; the new random shift can still change the sky
    // and the backgrounds.
    nMapColorIndex = GetEngine()->GetRandom().Range(0, kMapColors);
    const eng::Hsv road = eng::RgbToHsv(colorMap[static_cast<size_t>(nMapColorIndex)]);
    fColorH = road.h;
    fS = road.s;
    fV = road.v;
    DeriveHues();
    for (eng::Node* piece : lstMapObjs) {
        if (RoadColor* color = ColorOf(*piece)) {
            color->ChangeColor(fColorH);
        }
    }
    for (eng::Node* piece : lstBGL2Objs) {
        if (RoadColor* color = ColorOf(*piece)) {
            color->ChangeColor(fBG2H);
        }
    }
    for (eng::Node* piece : lstBGL3Objs) {
        if (RoadColor* color = ColorOf(*piece)) {
            color->ChangeColor(fBG3H);
        }
    }
    ClampSkyHue();
    if (SkyColor::_instance) {
        SkyColor::_instance->ChangeColor(fSkyH);
    }
}

}  // namespace rr
