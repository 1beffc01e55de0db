#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace eng {

// The top of a UI tree. Its node's frame is design space itself (1080 x 1920 units over the letterboxed
// view, origin top-left, y down); its own transform is not applied. Its children are anchored to the whole
// design area. Trees are drawn and hit in order of depth (higher over lower), equal depths in the order
// they were enabled.
class UIRoot : public Component {
  public:
    static std::span<const SceneField<UIRoot>> SceneFields();

    int Depth() const { return depth_; }
    void SetDepth(int depth);

    // The design area, for the children's anchors.
    static UIBox DesignBox();

    void OnEnable() override;
    void OnDisable() override;

  private:
    int depth_ = 0;
};

}  // namespace eng
