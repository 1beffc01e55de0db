#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/component_registry.h"
#include "engine/io/scene_document.h"
#include "engine/scene/node.h"

namespace eng {

class Engine;

// The templates of a document as factories: each call builds a fresh tree, outside any engine (the object
// pool adds it where it belongs). Problems of a template are logged the first time a factory builds it.
class TemplateLibrary {
  public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    explicit TemplateLibrary(std::shared_ptr<const SceneDocument> document,
                             const ComponentRegistry& registry = ComponentRegistry::Global(),
                             Engine* engine = nullptr);

    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    // Empty when the document has no template of that name. A factory returns nullptr when the template
    // cannot be built at all (it stands on itself).
    Factory GetFactory(std::string_view name) const;

  private:
    std::shared_ptr<const SceneDocument> document_;
    const ComponentRegistry& registry_;
    Engine* engine_;
};

}  // namespace eng
