#include "game/world/world_loaders.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/game_bounds.h"
#include "game/world/base_road.h"
#include "game/world/follow_main_camera.h"
#include "game/world/map_manager.h"
#include "game/world/road_color.h"
#include "game/world/show_meters.h"
#include "game/world/sky_color.h"

namespace rr {
namespace {

template <typename T>
T* ComponentAt(eng::Node& node, const std::string& where, const char* type) {
    T* component = node.GetComponent<T>();
    if (!component) {
        eng::Log::Error(where + ": the node \"" + node.Path() + "\" has no " + type);
    }
    return component;
}

// A reference to a node that must carry a T; `assign` gets the T, or nullptr after one log line.
template <typename T>
void ResolveComponent(eng::LoadContext& context, const eng::FieldReader& fields, std::string_view key,
                      const char* type, std::function<void(T*)> assign) {
    std::string where = fields.FileOf(key) + ": " + fields.PathOf(key);
    context.ResolveNode(fields, key, [where, type, assign](eng::Node* node) {
        assign(node ? ComponentAt<T>(*node, where, type) : nullptr);
    });
}

// An optional list of references to sprites; entries without a sprite are left out (one log line each).
void ResolveSprites(eng::LoadContext& context, const eng::FieldReader& fields, std::string_view key,
                    std::vector<eng::SpriteRenderer*>& out) {
    if (!fields.Has(key)) {
        return;
    }
    std::string where = fields.FileOf(key) + ": " + fields.PathOf(key);
    context.ResolveNodeList(fields, key, [where, &out](const std::vector<eng::Node*>& nodes) {
        for (eng::Node* node : nodes) {
            if (auto* sprite = ComponentAt<eng::SpriteRenderer>(*node, where, "SpriteRenderer")) {
                out.push_back(sprite);
            }
        }
    });
}

void FillMapManager(MapManager& map, const eng::FieldReader& fields, eng::LoadContext&) {
    map.fCreateMapObjX = eng::BoundedFloat(fields, "fCreateMapObjX", GameBounds::kPieceSpacing);
    map.fCreateBGL3X = eng::BoundedFloat(fields, "fCreateBGL3X", GameBounds::kPieceSpacing);
    map.fCreateBGL2X = eng::BoundedFloat(fields, "fCreateBGL2X", GameBounds::kPieceSpacing);
    map.fDelOldMapObjDistance =
        eng::BoundedFloat(fields, "fDelOldMapObjDistance", GameBounds::kCleanUpDistance);
    map.nChangeMapObjCreateNum =
        eng::BoundedInt(fields, "nChangeMapObjCreateNum", GameBounds::kDecorationChange);
    const std::vector<eng::Color> palette = fields.ColorList("colorMap");
    if (fields.Has("colorMap") && palette.size() != map.colorMap.size()) {
        fields.Report("colorMap", "needs exactly 5 colours");
    } else {
        std::copy(palette.begin(), palette.end(), map.colorMap.begin());
    }
    map.colorTree = fields.ColorList("colorTree");
    if (fields.Has("colorTree") && map.colorTree.empty()) {
        fields.Report("colorTree", "needs at least 1 colour");
    }
}

void FillBaseRoad(BaseRoad& base, const eng::FieldReader& fields, eng::LoadContext& context) {
    const int errorsBefore = fields.Errors();
    const size_t sets = fields.StringList("objMapObj").size();
    if (fields.Errors() != errorsBefore) {
        return;
    }
    if (sets < 5) {
        fields.Report("objMapObj", "needs at least 5 decoration sets");
        return;
    }
    context.ResolveNode(fields, "transCreatePos", [&base](eng::Node* node) { base.transCreatePos = node; });
    context.ResolveNodeList(fields, "objMapObj",
                            [&base](const std::vector<eng::Node*>& sets) { base.objMapObj = sets; });
}

void FillRoadColor(RoadColor& color, const eng::FieldReader& fields, eng::LoadContext& context) {
    if (fields.Has("objObjs")) {
        const int errorsBefore = fields.Errors();
        const size_t count = fields.StringList("objObjs").size();
        if (fields.Errors() != errorsBefore) {
            return;
        }
        if (count != 0 && count != RoadColor::kTreeGroups) {
            fields.Report("objObjs", "needs 0 or 5 entries");
            return;
        }
        context.ResolveNodeList(fields, "objObjs",
                                [&color](const std::vector<eng::Node*>& sets) { color.objObjs = sets; });
    }
    if (fields.Has("sprMain")) {
        ResolveComponent<eng::SpriteRenderer>(
            context, fields, "sprMain", "SpriteRenderer",
            [&color](eng::SpriteRenderer* sprite) { color.sprMain = sprite; });
    }
    ResolveSprites(context, fields, "sprsOther", color.sprsOther);
    ResolveSprites(context, fields, "sprs1", color.sprs1);
    ResolveSprites(context, fields, "sprs2", color.sprs2);
    ResolveSprites(context, fields, "sprs3", color.sprs3);
    ResolveSprites(context, fields, "sprs4", color.sprs4);
    ResolveSprites(context, fields, "sprs5", color.sprs5);
}

}  // namespace

void RegisterWorldLoaders(eng::ComponentRegistry& registry) {
    registry.Register<MapManager>("MapManager", FillMapManager);
    registry.Register<BaseRoad>("BaseRoad", FillBaseRoad);
    registry.Register<RoadColor>("RoadColor", FillRoadColor);
    registry.Register<SkyColor>("SkyColor", [](SkyColor& sky, const eng::FieldReader& fields,
                                               eng::LoadContext& context) {
        ResolveComponent<eng::SpriteRenderer>(context, fields, "sprMain", "SpriteRenderer",
                                              [&sky](eng::SpriteRenderer* sprite) { sky.sprMain = sprite; });
    });
    registry.Register<ShowMeters>(
        "ShowMeters", [](ShowMeters& meters, const eng::FieldReader& fields, eng::LoadContext& context) {
            ResolveComponent<eng::LineRenderer>(context, fields, "line", "LineRenderer",
                                                [&meters](eng::LineRenderer* line) { meters.line = line; });
            ResolveComponent<eng::TextMesh>(context, fields, "text", "TextMesh",
                                            [&meters](eng::TextMesh* text) { meters.text = text; });
        });
    registry.Register<FollowMainCamera>("FollowMainCamera",
                                        [](FollowMainCamera&, const eng::FieldReader&, eng::LoadContext&) {});
}

}  // namespace rr
