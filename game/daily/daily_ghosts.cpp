/*
 * Records the live tank's pose after each fixed step and draws earlier tracks as tinted copies of
 * the tank's sprites with a label above. steps_ ties the two together: RecordStep advances it, and
 * DrawnPose uses it as the position in a ghost's track. BeginRun must come before Show, since it
 * hides all ghosts and Show reveals one only while a road is laid. Drawing has its own hook, which
 * runs in paused frames too.
 */
#include "game/daily/daily_ghosts.h"

#include <algorithm>
#include <cmath>

#include "engine/render/interpolated.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "game/daily/daily_road_session.h"
#include "game/flow/game_run_manager.h"
#include "game/tank/role_controller.h"
#include "game/world/world_origin.h"

namespace rr {
namespace {

// The tank's parts are drawn at orders 20..28; each ghost gets a band of its own below them, the leader's
// over the player's own.
constexpr int kTankLowestOrder = 20;
// As many as the tank's orders 20 to 28, so the bands neither overlap nor reach the tank: the
// player's best takes 2 to 10, the leader 11 to 19.
constexpr int kGhostBand = 9;
constexpr int kGhostLowestOrder = 2;
// Labels go over the whole world (trees, effects), which they would otherwise hide behind.
constexpr int kLabelOrder = 1000;
constexpr float kLabelPadding = 0.15f;
// In label heights: 1.4 * 0.85 = 1.19 m between the two labels, just more than a box of one 0.85 m
// line with 0.15 m padding above and below, 1.15 m.
constexpr float kLaneStep = 1.4f;

// Index 0 must stay Kind::OwnBest; the order of the enum is relied on here.
const eng::Color& ColorOf(size_t index) {
    return index == 0 ? DailyGhosts::kOwnBestColor : DailyGhosts::kLeaderColor;
}

// Moves each channel by kTintShare towards the tint: a blue of 1 with a tint of 0.25 becomes 1 -
// 0.75 * 0.6 = 0.55. Alpha is not mixed but scaled, so parts already see-through stay fainter than
// the rest.
eng::Color Ghostly(const eng::Color& own, const eng::Color& tint) {
    const float k = DailyGhosts::kTintShare;
    return {own.r + (tint.r - own.r) * k, own.g + (tint.g - own.g) * k, own.b + (tint.b - own.b) * k,
            own.a * DailyGhosts::kOpacity};
}

eng::Node* TankNode() {
    return RoleController::_instance ? &RoleController::_instance->GetNode() : nullptr;
}

}  // namespace

DailyGhosts::DailyGhosts(eng::Engine& engine) : engine_(engine) {
    live_.Reserve();
    recordHook_ = engine_.AddHook(eng::FramePhase::FixedStep, [this] { RecordStep(); });
    // Drawn before the picture is (AfterLateUpdate), paused frames too, like the tank.
    drawHook_ = engine_.AddHook(
        eng::FramePhase::AfterUpdate, [this] { Draw(); }, eng::HookRuns::Always);
}

// Both hooks call into this object and must go before it does.
DailyGhosts::~DailyGhosts() {
    engine_.RemoveHook(recordHook_);
    engine_.RemoveHook(drawHook_);
}

void DailyGhosts::BeginRun() {
    live_.Clear();
    steps_ = 0;
    laid_ = true;
    parts_.clear();
    for (Ghost& ghost : ghosts_) {
        ghost.shown = false;
    }
    // Only the first tank's sprites are copied. Without it parts_ stays empty, and a ghost shows
    // its label but no body.
    if (RoleController::_instance && RoleController::_instance->objTanks[0]) {
        RoleController::_instance->objTanks[0]->GetComponentsInChildren(parts_, true);
    }
}

void DailyGhosts::Show(Kind kind, GhostTrack track, int64_t metres) {
    Ghost& ghost = ghosts_[Index(kind)];
    ghost.track = std::move(track);
    ghost.label = (kind == Kind::OwnBest ? "YOUR BEST " : "LEADER ") + std::to_string(metres) + " m";
    // An empty track has no pose to draw, so its ghost stays hidden. A track given while no road
    // is laid is stored, but needs another Show after BeginRun.
    ghost.shown = laid_ && !ghost.track.Empty();
}

void DailyGhosts::EndRun() {
    laid_ = false;
    // These are plain pointers to the tank's sprites, dropped here so that none is kept once the
    // road has ended.
    parts_.clear();
    for (Ghost& ghost : ghosts_) {
        ghost.shown = false;
    }
}

// True from the start of the run until game over. Outside that, steps are neither recorded nor
// counted, so the ghosts do not advance either.
bool DailyGhosts::RunLive() const {
    const auto* daily = engine_.FindService<DailyRoadSession>();
    return laid_ && daily && daily->Active() && RoleController::_instance &&
           RoleController::_instance->bIsStart && GameRunManager::_instance &&
           !GameRunManager::_instance->bGameOver;
}

void DailyGhosts::RecordStep() {
    if (!RunLive()) {
        return;
    }
    const eng::Node& tank = *TankNode();
    const eng::Vec3 position = tank.Position();
    // The tank turns about z only as far as the track is concerned: z and w are stored, and
    // DrawBody rebuilds the rotation with x and y at 0.
    const eng::Quat rotation = tank.Rotation();
    // In world distance, so that a later run, wherever its origin is then, draws it where this tank was.
    live_.Record({static_cast<float>(WorldX(engine_, position.x)), position.y, rotation.z, rotation.w});
    ++steps_;
}

// With 10 steps done and interpolation 0.5 the position is 8.5, halfway between the poses after
// steps 9 and 10, which are entries 8 and 9. Before the second step it can be negative, and At is
// given it as it is.
GhostPose DailyGhosts::DrawnPose(Kind kind) const {
    // The tank is drawn between its poses after the last two steps; the pose after step n is the track's
    // n-1st.
    const double step = static_cast<double>(steps_) - 2.0 + engine_.GetTime().interpolation;
    GhostPose pose = ghosts_[Index(kind)].track.At(step);
    pose.x = LocalX(engine_, pose.x);
    return pose;
}

// Places the label above the ghost, the leader's one lane higher, and lifts it when it would cover
// the player's tank.
eng::Vec3 DailyGhosts::LabelPoint(Kind kind) const {
    const size_t index = Index(kind);
    const GhostPose pose = DrawnPose(kind);
    const float lane = static_cast<float>(index) * kLaneStep * kLabelSize;
    eng::Vec3 point{pose.x, pose.y + kLabelLift + lane, 0};
    if (const eng::Node* tank = TankNode()) {
        // Column 3 of the matrix is the translation, taken from the tank as drawn in this picture
        // rather than from its last step.
        const eng::Vec3 at(eng::DrawWorldMatrix(*tank, engine_.GetTime().interpolation)[3]);
        point.z = at.z;
        const bool besideTank = std::fabs(point.x - at.x) < kTankHalfWidth;
        // With the tank at y 1 and the best run's ghost close by at y 0, the label spans 2 to
        // 2.85, inside the tank's -0.5 to 3, and moves up to 3. The leader's would start at 3.19
        // and stays.
        const bool overTank = point.y < at.y + kTankTop && point.y + kLabelSize > at.y - kTankBottom;
        if (besideTank && overTank) {
            // The lane is added again, or two lifted labels would lie on each other.
            point.y = at.y + kTankTop + lane;
        }
    }
    return point;
}

void DailyGhosts::Draw() {
    auto* render = engine_.FindService<eng::RenderSystem>();
    const auto* daily = engine_.FindService<DailyRoadSession>();
    // Does not ask for RunLive, so ghosts are also drawn before the start and after game over. The
    // tank test is needed because DrawBody uses the node unchecked.
    if (!laid_ || !render || !render->HasTarget() || !daily || !daily->Active() || !TankNode()) {
        return;
    }
    for (size_t index = 0; index < kKinds; ++index) {
        const Ghost& ghost = ghosts_[index];
        if (ghost.shown) {
            const auto kind = static_cast<Kind>(index);
            DrawBody(index, DrawnPose(kind));
            DrawLabel(ghost, index, LabelPoint(kind));
        }
    }
}

void DailyGhosts::DrawBody(size_t index, const GhostPose& pose) {
    auto& render = *engine_.FindService<eng::RenderSystem>();
    const eng::Node& tank = *TankNode();
    // Applied from right to left: the live tank's scale, then the ghost's rotation, then its
    // place, at the live tank's depth.
    const eng::Mat4 root = glm::translate(eng::Mat4(1), eng::Vec3(pose.x, pose.y, tank.Position().z)) *
                           glm::mat4_cast(eng::Quat(pose.qw, 0, 0, pose.qz)) *
                           glm::scale(eng::Mat4(1), tank.LocalScale());
    const eng::Color& tint = ColorOf(index);
    for (eng::SpriteRenderer* part : parts_) {
        if (!part->Enabled() || part->Indices().empty()) {
            continue;
        }
        eng::Mat4 world = eng::Mat4(1);
        // Stops below the tank's own node, so its live position and rotation are left out and root
        // takes their place. Within the body, parts sit as they do on the live tank now.
        for (const eng::Node* node = &part->GetNode(); node && node != &tank; node = node->Parent()) {
            world = node->LocalMatrix() * world;
        }
        world = root * world;
        const eng::Mesh& mesh = part->GetMesh();
        const size_t count = mesh.vertices.size();
        // Vertex colours are used only if there is one for each vertex; otherwise white leaves the
        // part's own colour unchanged.
        const bool hasColors = mesh.colors.size() == count;
        const eng::Color& color = part->GetColor();
        const int layer = std::max(0, render.SortingLayerIndex(part->SortingLayerName()));
        // A part at order 24 is drawn at 24 - 20 + 2 = 6 for the player's best and at 15 for the
        // leader.
        const int order = part->OrderInLayer() - kTankLowestOrder + kGhostLowestOrder +
                          kGhostBand * static_cast<int>(index);
        auto out = render.AllocateWorld(static_cast<int>(count), part->Indices(), nullptr, layer, order);
        for (size_t i = 0; i < count; ++i) {
            const eng::Color c = hasColors ? mesh.colors[i] : eng::Color::White();
            out[i].position = eng::Vec3(world * eng::Vec4(mesh.vertices[i], 1));
            out[i].color = Ghostly({c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}, tint);
            out[i].uv = {0, 0};
        }
    }
}

void DailyGhosts::DrawLabel(const Ghost& ghost, size_t index, const eng::Vec3& point) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    auto& render = *engine_.FindService<eng::RenderSystem>();
    const eng::Vec2 size = render.MeasureText(ghost.label, kLabelSize, eng::FontWeight::Bold);
    // The point is the text's bottom centre, so the box spreads to both sides but upwards only: a
    // text 4 by 0.85 at (10, 3) gets x 7.85 to 12.15 and y 2.85 to 4.
    const float left = point.x - size.x / 2 - kLabelPadding;
    const float right = point.x + size.x / 2 + kLabelPadding;
    const float bottom = point.y - kLabelPadding;
    const float top = point.y + size.y + kLabelPadding;
    const eng::Color backing{0, 0, 0, 0.5f};
    // Each label takes two orders, box then text: 1000 and 1001 for the player's best, 1002 and
    // 1003 for the leader, so a box never hides its own text.
    auto box = render.AllocateWorld(4, kQuad, nullptr, 0, kLabelOrder + 2 * static_cast<int>(index));
    box[0] = {{left, top, point.z}, backing, {0, 0}};
    box[1] = {{right, top, point.z}, backing, {0, 0}};
    box[2] = {{right, bottom, point.z}, backing, {0, 0}};
    box[3] = {{left, bottom, point.z}, backing, {0, 0}};
    eng::TextStyle style;
    style.size = kLabelSize;
    style.color = ColorOf(index);
    style.anchor = eng::TextAnchor::LowerCenter;
    style.weight = eng::FontWeight::Bold;
    render.DrawWorldText(ghost.label, point, style, 0, kLabelOrder + 2 * static_cast<int>(index) + 1);
}

}  // namespace rr
