#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class Engine;
class RenderSystem;

// A perspective camera looking along its node's forward (+z). Screen space is pixels of the view, origin
// bottom-left; a screen point's z is the distance in front of the camera.
class Camera : public Component {
  public:
    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClip() const { return nearClip_; }
    void SetNearClip(float distance) { nearClip_ = distance; }
    float FarClip() const { return farClip_; }
    void SetFarClip(float distance) { farClip_ = distance; }

    // The view size in pixels; kept up to date by the render system (the design size until then).
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);
    float Aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    // Through the node's current (stepped) pose.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

    // Through any pose, e.g. the interpolated one the picture uses.
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec3& position, const Quat& rotation) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen, const Vec3& position, const Quat& rotation) const;

    // Where the picture is drawn from in the node's parent, instead of the node's own local position
    // (a shake tweens that); the node itself and everything that reads it are left as they are. None: the
    // node's position.
    const std::optional<Vec3>& DrawnLocalPosition() const { return drawnLocalPosition_; }
    void SetDrawnLocalPosition(std::optional<Vec3> position) { drawnLocalPosition_ = position; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    float fieldOfView_ = 60;
    float nearClip_ = 0.3f;
    float farClip_ = 1000;
    int pixelWidth_ = 1080;
    int pixelHeight_ = 1920;
    std::optional<Vec3> drawnLocalPosition_;
    RenderSystem* system_ = nullptr;
};

// The camera the world is drawn through: the enabled camera on a node tagged "MainCamera", else the first
// enabled camera; nullptr when there is none or the engine draws nothing. The one way to find it.
Camera* FindMainCamera(const Engine& engine);

}  // namespace eng
