#include "engine/render/render_loaders.h"

#include <array>

#include "engine/io/value_bounds.h"
#include "engine/render/camera.h"
#include "engine/render/interpolated.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_bounds.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/triangulate.h"

namespace eng {
namespace {

// A list of [x, y] or [x, y, z] points; a wrong entry is reported and the list comes back empty.
std::vector<Vec3> ReadPoints(const FieldReader& fields, std::string_view key) {
    std::vector<Vec3> points;
    const auto& json = fields.Json();
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        fields.Report(key, "missing list of [x, y] points");
        return points;
    }
    for (const auto& entry : *it) {
        if (!entry.is_array() || entry.size() < 2 || entry.size() > 3 ||
            !std::all_of(entry.begin(), entry.end(), [](const auto& v) { return v.is_number(); })) {
            fields.Report(key, "every point must be [x, y] or [x, y, z] numbers");
            return {};
        }
        points.emplace_back(entry[0].template get<float>(), entry[1].template get<float>(),
                            entry.size() == 3 ? entry[2].template get<float>() : 0.0f);
    }
    return points;
}

void ReadSorting(Renderer& renderer, const FieldReader& fields) {
    if (auto layer = fields.OptionalString("sortingLayer")) {
        renderer.SetSortingLayerName(*layer);
    }
    renderer.SetOrderInLayer(fields.OptionalInt("orderInLayer").value_or(0));
}

// The mesh: an outline "points" to triangulate, or "vertices" with "triangles"; optional per-vertex
// "colors" and "uvs" (one per vertex).
void FillSprite(SpriteRenderer& sprite, const FieldReader& fields, LoadContext&) {
    Mesh mesh;
    if (fields.Has("points")) {
        mesh.vertices = ReadPoints(fields, "points");
        std::vector<Vec2> outline;
        for (const Vec3& p : mesh.vertices) {
            outline.emplace_back(p.x, p.y);
        }
        mesh.subMeshes.push_back(TriangulatePolygon(outline));
        if (!mesh.vertices.empty() && mesh.subMeshes[0].empty()) {
            fields.Report("points", "the outline is not a simple polygon");
        }
    } else {
        mesh.vertices = ReadPoints(fields, "vertices");
        std::vector<int> triangles = fields.IntList("triangles");
        if (triangles.size() % 3 != 0 || std::any_of(triangles.begin(), triangles.end(), [&](int i) {
                return i < 0 || i >= static_cast<int>(mesh.vertices.size());
            })) {
            fields.Report("triangles", "must be vertex indices in threes");
        }
        mesh.subMeshes.push_back(std::move(triangles));
    }
    if (fields.Has("colors")) {
        mesh.colors = fields.ColorList("colors");
        if (mesh.colors.size() != mesh.vertices.size()) {
            fields.Report("colors", "needs one colour per vertex");
        }
    }
    if (fields.Has("uvs")) {
        for (const Vec3& uv : ReadPoints(fields, "uvs")) {
            mesh.uvs.emplace_back(uv.x, uv.y);
        }
        if (mesh.uvs.size() != mesh.vertices.size()) {
            fields.Report("uvs", "needs one uv per vertex");
        }
    }
    sprite.SetMesh(std::move(mesh));
    if (auto color = fields.OptionalColor("color")) {
        sprite.SetColor(*color);
    }
    if (auto texture = fields.OptionalString("texture")) {
        sprite.SetTextureName(*texture);
    }
    if (fields.Has("uvOffset")) {
        sprite.SetUvOffset(fields.Vector2("uvOffset"));
    }
    if (fields.Has("uvScale")) {
        sprite.SetUvScale(fields.Vector2("uvScale"));
    }
    ReadSorting(sprite, fields);
}

void FillLine(LineRenderer& line, const FieldReader& fields, LoadContext&) {
    if (fields.Has("positions")) {
        line.SetPositions(ReadPoints(fields, "positions"));
    }
    line.SetUseWorldSpace(fields.OptionalBool("useWorldSpace").value_or(true));
    line.SetWidth(fields.OptionalFloat("startWidth").value_or(line.StartWidth()),
                  fields.OptionalFloat("endWidth").value_or(line.EndWidth()));
    line.SetColors(fields.OptionalColor("startColor").value_or(line.StartColor()),
                   fields.OptionalColor("endColor").value_or(line.EndColor()));
    ReadSorting(line, fields);
}

void FillTrail(TrailRenderer& trail, const FieldReader& fields, LoadContext&) {
    trail.SetTime(BoundedFloat(fields, "time", RenderBounds::kTrailTime, trail.Time()));
    trail.SetMinVertexDistance(fields.OptionalFloat("minVertexDistance").value_or(trail.MinVertexDistance()));
    trail.SetWidth(fields.Float("startWidth"), fields.OptionalFloat("endWidth").value_or(0));
    trail.SetColors(fields.OptionalColor("startColor").value_or(Color::White()),
                    fields.OptionalColor("endColor").value_or(Color{1, 1, 1, 0}));
    ReadSorting(trail, fields);
}

void FillTextMesh(TextMesh& text, const FieldReader& fields, LoadContext&) {
    text.SetText(OptionalBoundedText(fields, "text", RenderBounds::kMaxTextBytes).value_or(""));
    text.SetSize(BoundedFloat(fields, "size", RenderBounds::kTextSize, text.Size()));
    text.SetColor(fields.OptionalColor("color").value_or(Color::White()));
    if (auto anchor = fields.OptionalString("anchor")) {
        auto it = std::find_if(kTextAnchorNames.begin(), kTextAnchorNames.end(),
                               [&](const auto& a) { return *anchor == a.first; });
        if (it == kTextAnchorNames.end()) {
            fields.Report("anchor", "unknown anchor \"" + *anchor + "\"");
        } else {
            text.SetAnchor(it->second);
        }
    }
    text.SetWeight(fields.OptionalBool("bold").value_or(false) ? FontWeight::Bold : FontWeight::Regular);
    ReadSorting(text, fields);
}

void FillParticles(ParticleSystem& effect, const FieldReader& fields, LoadContext&) {
    effect.duration =
        OptionalBoundedFloat(fields, "duration", RenderBounds::kEffectSeconds).value_or(effect.duration);
    effect.looping = fields.OptionalBool("looping").value_or(effect.looping);
    effect.playOnAwake = fields.OptionalBool("playOnAwake").value_or(effect.playOnAwake);
    effect.startLifetime =
        BoundedFloat(fields, "startLifetime", RenderBounds::kLifetime, effect.startLifetime);
    effect.startSpeed = fields.OptionalFloat("startSpeed").value_or(effect.startSpeed);
    effect.spreadAngle = fields.OptionalFloat("spreadAngle").value_or(effect.spreadAngle);
    effect.startSize = fields.OptionalFloat("startSize").value_or(effect.startSize);
    effect.endSizeFactor = fields.OptionalFloat("endSizeFactor").value_or(effect.endSizeFactor);
    effect.gravityModifier = fields.OptionalFloat("gravityModifier").value_or(effect.gravityModifier);
    effect.rateOverTime = OptionalBoundedFloat(fields, "rateOverTime", RenderBounds::kEmissionRate)
                              .value_or(effect.rateOverTime);
    effect.SetMaxParticles(
        OptionalBoundedInt(fields, "maxParticles", RenderBounds::kMaxParticles).value_or(1000));
    effect.bursts.clear();
    if (fields.Has("bursts")) {
        for (const FieldReader& burst : fields.ObjectList("bursts")) {
            effect.bursts.push_back({BoundedFloat(burst, "time", RenderBounds::kEffectSeconds),
                                     BoundedInt(burst, "count", RenderBounds::kBurstCount)});
        }
    }
    if (fields.Has("colorOverLife")) {
        effect.colorOverLife.clear();
        for (const FieldReader& key : fields.ObjectList("colorOverLife")) {
            effect.colorOverLife.push_back({key.Float("time"), key.ColorValue("color")});
        }
    }
    if (auto space = fields.OptionalString("simulationSpace")) {
        if (*space == "World" || *space == "Local") {
            effect.simulationSpace =
                *space == "World" ? ParticleSystem::Space::World : ParticleSystem::Space::Local;
        } else {
            fields.Report("simulationSpace", "must be \"World\" or \"Local\"");
        }
    }
    ReadSorting(effect, fields);
}

void FillCamera(Camera& camera, const FieldReader& fields, LoadContext&) {
    camera.SetFieldOfView(fields.Float("fieldOfView", camera.FieldOfView()));
    camera.SetNearClip(fields.OptionalFloat("nearClip").value_or(camera.NearClip()));
    camera.SetFarClip(fields.OptionalFloat("farClip").value_or(camera.FarClip()));
    if (camera.NearClip() <= 0 || camera.FarClip() <= camera.NearClip()) {
        fields.Report("farClip", "clip planes must satisfy 0 < nearClip < farClip");
    }
}

}  // namespace

void RegisterRenderLoaders(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer", FillSprite);
    registry.Register<LineRenderer>("LineRenderer", FillLine);
    registry.Register<TrailRenderer>("TrailRenderer", FillTrail);
    registry.Register<TextMesh>("TextMesh", FillTextMesh);
    registry.Register<ParticleSystem>("ParticleSystem", FillParticles);
    registry.Register<Camera>("Camera", FillCamera);
    registry.Register<Interpolated>("Interpolated", [](Interpolated&, const FieldReader&, LoadContext&) {});
}

}  // namespace eng
