/*
 * Builds and takes apart rotations: Euler degrees to quaternions and back, a facing direction to a
 * quaternion, and signed angle differences. QuatFromEuler and EulerFromQuat share one order, Ry *
 * Rx * Rz, so changing the product in one means re-deriving the matrix elements read in the other.
 */
#include "engine/scene/math.h"
#include "engine/portable_math/portable_math.h"

#include <cmath>

namespace eng {

Quat AngleAxis(float radians, const Vec3& axis) {
    const float half = radians * 0.5f;
    return Quat(portable::Cos(half), axis * portable::Sin(half));
}

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = AngleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = AngleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = AngleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(const Quat& rotation) {
    const Quat q = glm::normalize(rotation);
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; for R = Ry * Rx * Rz, element (row 1, col 2) = -sin(x).
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = portable::Asin(sx);
    float y, z;
    // Near x = ±90 degrees cos(x) nears zero, and both arguments of each atan2 below vanish with
    // it.
    if (std::abs(sx) < 0.9999f) {
        y = portable::Atan2(m[2][0], m[2][2]);
        z = portable::Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw-roll into y.
        y = portable::Atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 out = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        out[i] = Repeat(out[i], 360.0f);
        // A tiny negative angle such as -0.000001 wraps to 360 in float, which is outside [0,
        // 360).
        if (out[i] >= 359.9999f) {
            out[i] = 0;
        }
    }
    return out;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    const Vec3 f = forward / length;
    Vec3 u = up;
    // An up parallel to f would give a zero cross product, so another axis steps in.
    if (std::abs(glm::dot(glm::normalize(u), f)) > 0.9999f) {
        u = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    }
    const Vec3 right = glm::normalize(glm::cross(u, f));
    const Vec3 realUp = glm::cross(f, right);
    glm::mat3 basis(right, realUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

float DeltaAngle(float fromDegrees, float toDegrees) {
    // From 350 to 10, -340 repeats to 20; from 10 to 350, 340 becomes -20.
    float delta = Repeat(toDegrees - fromDegrees, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

}  // namespace eng
