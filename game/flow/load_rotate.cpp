/*
 * Turns a node in fixed steps on a repeating timer. The constructor binds the step to a name, and
 * Start and OnDestroy use that name to begin and cancel it, so the three strings must match.
 */
#include "game/flow/load_rotate.h"

#include <array>

#include "engine/io/scene_fields.h"
#include "engine/scene/math.h"

namespace rr {

LoadRotate::LoadRotate() {
    BindMethod("RotateStart", [this] { RotateStart(); });
}

void LoadRotate::Start() {
    InvokeRepeating("RotateStart", 0, fTime);
}

void LoadRotate::OnDestroy() {
    CancelInvoke("RotateStart");
}

void LoadRotate::RotateStart() {
    eng::Node& node = GetNode();
    // Multiplying on the right turns the node about its own axis, even when it is tilted. At the
    // defaults, eight steps of -45 degrees make a full turn in 2.4 seconds.
    node.SetLocalRotation(node.LocalRotation() * eng::QuatFromEuler({0, 0, fAngle}));
}

namespace {

bool CheckStepTime(LoadRotate& rotate, const eng::FieldReader& fields, eng::LoadContext&) {
    if (rotate.fTime <= 0) {
        fields.Report("fTime", "must be positive");
    }
    return true;
}

}  // namespace

std::span<const eng::SceneField<LoadRotate>> LoadRotate::SceneFields() {
    static constexpr std::array kFields{
        eng::Optional<&LoadRotate::fTime>("fTime", "seconds between steps, positive; default 0.3 (optional)"),
        eng::Optional<&LoadRotate::fAngle>("fAngle", "degrees of a step, default -45 (optional)"),
        eng::Check<&CheckStepTime>(),
    };
    return kFields;
}

}  // namespace rr
