#pragma once

#include <string>

#include "engine/scene/math.h"

namespace eng {

class Node;
class RenderSystem;

// What a component mixes in to put world-space shapes into the picture each frame. Drawn when the
// component is enabled on an active node, sorted by sorting layer (back to front) and then by order in
// layer.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // `world` is the node's world matrix for this picture (interpolated where marked).
    virtual void Draw(RenderSystem& system, const Mat4& world) = 0;

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int OrderInLayer() const { return orderInLayer_; }
    void SetOrderInLayer(int order) { orderInLayer_ = order; }

  protected:
    // Index of the sorting layer in `system`; an unknown name is logged once (naming `node`) and drawn in
    // "Default".
    int SortingLayer(const RenderSystem& system, const Node& node);

  private:
    std::string sortingLayerName_ = "Default";
    int orderInLayer_ = 0;
    bool unknownLogged_ = false;
};

}  // namespace eng
