#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/component_registry.h"
#include "engine/io/field_reader.h"
#include "engine/io/scene_document.h"
#include "engine/scene/node.h"

namespace eng {

// Builds node trees from their JSON descriptions one node at a time, so that a large scene can be built
// over several frames while a loading screen keeps drawing. Node fields (name, tag, layer, active,
// position, rotation, scale), components, children and template instances are handled here; component
// fields are read by the loaders of `registry`. References are left pending in `context`.
class NodeBuilder {
  public:
    static constexpr size_t kDefaultNodeLimit = 100000;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxTemplateNesting = 32;

    // `document` supplies the templates (it may be nullptr: then no node may use one).
    NodeBuilder(const ComponentRegistry& registry, LoadContext& context, const SceneDocument* document,
                size_t nodeLimit = kDefaultNodeLimit, bool quiet = false);

    // Queues a tree; each tree that can be built becomes one of Roots(), in the order queued.
    void Add(const nlohmann::json& description, std::string file, std::string path);
    // Queues an instance of the document's template `name` (which must exist).
    void AddTemplate(const std::string& name);

    // Builds up to `budget` more nodes; true when every queued tree is built.
    bool Step(size_t budget);
    bool Done() const { return work_.empty() && queued_.empty(); }
    size_t Built() const { return built_; }
    // Queued trees whose building has begun.
    size_t TreesStarted() const { return started_; }
    size_t TreesQueued() const { return started_ + queued_.size(); }

    std::vector<std::unique_ptr<Node>>& Roots() { return roots_; }

  private:
    struct Chain {
        std::string name;
        std::shared_ptr<const Chain> outer;
        int length;
    };
    struct Item {
        const nlohmann::json* description;
        std::string file;
        std::string path;
        Node* parent;     // nullptr: a root
        Node* scopeRoot;  // root of the template the description belongs to, nullptr outside templates
        std::shared_ptr<const Chain> chain;
        int depth;
    };
    // One level of a node: its own description, then the templates it stands on.
    struct Layer {
        const nlohmann::json* description;
        std::string file;
        std::string path;
        bool isTemplate;
        std::shared_ptr<const Chain> chain;  // templates being expanded around this layer's children
    };

    void BuildOne(const Item& item);
    bool CollectLayers(const Item& item, std::vector<Layer>& layers) const;
    void ApplyNodeFields(Node& node, const FieldReader& fields) const;
    void AddComponents(Node& node, const FieldReader& fields, Node* scopeRoot);
    void AddComponent(Node& node, const nlohmann::json& entry, const std::string& file,
                      const std::string& path, Node* scopeRoot);
    void QueueChildren(Node& node, const std::vector<Layer>& layers, const Item& item);
    void Problem(const std::string& file, const std::string& path, const std::string& problem) const;

    const ComponentRegistry& registry_;
    LoadContext& context_;
    const SceneDocument* document_;
    size_t nodeLimit_;
    bool quiet_;
    std::deque<Item> queued_;
    std::vector<Item> work_;
    std::deque<nlohmann::json> instances_;  // descriptions made for AddTemplate
    std::vector<std::unique_ptr<Node>> roots_;
    size_t built_ = 0;
    size_t started_ = 0;
};

}  // namespace eng
