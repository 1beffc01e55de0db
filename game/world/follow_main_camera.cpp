/*
 * Keeps a node centred on the main camera and scales it so that its sprite fills the window. Awake
 * measures the sprite once; LateUpdate copies the camera's x and y, keeps the node's own z, and
 * derives the visible extent at that depth from the field of view.
 */
#include "game/world/follow_main_camera.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/portable_math/portable_math.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

namespace rr {

// Takes the largest distance from the origin on each axis, so the mesh is expected to be centred
// there. Without a sprite both stay unmeasured here.
void FollowMainCamera::Awake() {
    if (const auto* sprite = GetNode().GetComponent<eng::SpriteRenderer>()) {
        for (const eng::Vec3& vertex : sprite->GetMesh().vertices) {
            halfWidth_ = std::max(halfWidth_, std::fabs(vertex.x));
            halfHeight_ = std::max(halfHeight_, std::fabs(vertex.y));
        }
    }
}

void FollowMainCamera::LateUpdate() {
    const eng::Camera* camera = eng::FindMainCamera(*GetEngine());
    if (!camera) {
        return;
    }
    const eng::Vec3 view = camera->GetNode().Position();
    eng::Node& node = GetNode();
    node.SetPosition(eng::Vec3(view.x, view.y, node.Position().z));
    if (halfWidth_ <= 0 || halfHeight_ <= 0) {
        return;
    }
    // The camera's frustum is the 9:16 picture's; a wider or taller window shows the world beyond it.
    float beyondX = 1, beyondY = 1;
    if (const auto* render = GetEngine()->FindService<eng::RenderSystem>(); render && render->HasTarget()) {
        const eng::ViewRect picture = render->View();
        // Counts the margin on both sides: a picture 900 wide at x = 350 gives 1600 / 900, about
        // 1.78.
        beyondX = static_cast<float>(picture.width + 2 * picture.x) / static_cast<float>(picture.width);
        beyondY = static_cast<float>(picture.height + 2 * picture.y) / static_cast<float>(picture.height);
    }
    const float distance = node.Position().z - view.z;
    const float shownHalfHeight =
        distance * eng::portable::Tan(glm::radians(camera->FieldOfView()) / 2) * beyondY * kCoverMargin;
    const float shownHalfWidth = distance * eng::portable::Tan(glm::radians(camera->FieldOfView()) / 2) *
                                 camera->Aspect() * beyondX * kCoverMargin;
    // The larger ratio covers both axes without distortion, and 1 keeps the sprite from shrinking.
    const float scale = std::max({1.0f, shownHalfHeight / halfHeight_, shownHalfWidth / halfWidth_});
    node.SetLocalScale({scale, scale, 1});
}

}  // namespace rr
