/*
 * Turns a node in steps from a repeating timer that finds its method by name, so the "RotateStart"
 * strings must match.
 */
#include "game/flow/load_rotate.h"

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
    // At -45 degrees every 0.3 s, eight steps make a full turn in 2.4 s.
    node.SetLocalRotation(node.LocalRotation() * eng::QuatFromEuler({0, 0, fAngle}));
}

}  // namespace rr
