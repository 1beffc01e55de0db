/*
 * Converts points between the world and the view's pixels, and registers the camera with the
 * render system while it is enabled. For the same pose, field of view and pixel size, the two
 * conversions undo each other as long as the depth is not zero.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/portable_math/portable_math.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace eng {

void Camera::SetPixelSize(int width, int height) {
    // A zero or negative size is ignored, so Aspect and ScreenToWorldPoint never divide by zero.
    if (width > 0 && height > 0) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, GetNode().Position(), GetNode().Rotation());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ScreenToWorldPoint(screen, GetNode().Position(), GetNode().Rotation());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec3& position, const Quat& rotation) const {
    Vec3 local = glm::inverse(rotation) * (world - position);
    float tanHalf = portable::Tan(glm::radians(fieldOfView_) * 0.5f);
    // Inside the view this runs from -1 to 1: at 60 degrees and depth 10, a local y of 5.77 gives
    // 1, the top edge. A point behind the camera has negative z and comes out mirrored.
    float ndcX = local.x / (local.z * tanHalf * Aspect());
    float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1) * 0.5f * pixelWidth_, (ndcY + 1) * 0.5f * pixelHeight_, local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, const Vec3& position, const Quat& rotation) const {
    float tanHalf = portable::Tan(glm::radians(fieldOfView_) * 0.5f);
    float ndcX = screen.x / pixelWidth_ * 2 - 1;
    float ndcY = screen.y / pixelHeight_ * 2 - 1;
    Vec3 local(ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z);
    return position + rotation * local;
}

void Camera::OnEnable() {
    system_ = &GetEngine()->Service<RenderSystem>();
    system_->AddCamera(*this);
}

void Camera::OnDisable() {
    if (system_) {
        system_->RemoveCamera(*this);
        system_ = nullptr;
    }
}

Camera* FindMainCamera(const Engine& engine) {
    const RenderSystem* render = engine.FindService<RenderSystem>();
    return render ? render->MainCamera() : nullptr;
}

}  // namespace eng
