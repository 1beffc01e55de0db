#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The rotation by `radians` about the unit `axis`, as glm::angleAxis, through the portable functions.
Quat AngleAxis(float radians, const Vec3& axis);
// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of QuatFromEuler.
Vec3 EulerFromQuat(const Quat& rotation);
// The rotation whose forward (+z) points along `forward`, with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
float DeltaAngle(float fromDegrees, float toDegrees);
inline float Repeat(float t, float length) {
    return t - glm::floor(t / length) * length;
}

}  // namespace eng
