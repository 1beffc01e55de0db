#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/field_reader.h"
#include "engine/scene/node.h"

namespace eng {

class Engine;
class SceneDocument;
class ComponentRegistry;

// What a component loader may use while a file is read: the engine (for services such as physics
// materials or the font cache), the templates and values of the document being loaded, and references to
// other nodes, which are resolved once the whole tree is built.
class LoadContext {
  public:
    using NodeFactory = std::function<std::unique_ptr<Node>()>;

    // Loaders tried on their own, with no document: no templates, the global registry.
    explicit LoadContext(Engine* engine) : LoadContext(engine, nullptr, nullptr) {}
    LoadContext(Engine* engine, std::shared_ptr<const SceneDocument> document,
                const ComponentRegistry* registry);

    Engine* GetEngine() const { return engine_; }
    const SceneDocument* Document() const { return document_.get(); }

    // Asks for the node at the path held in `fields[key]`; `assign` receives it, or nullptr after one logged
    // line naming `fields`' file and path when there is none. Paths are names joined by '/', looked up from
    // the top of the tree being built: inside a template from the template's root ("Body/ShotPos", "." is
    // the root itself); in a scene's objects, the first name is that of one of the objects ("Tank/Body").
    void ResolveNode(const FieldReader& fields, std::string_view key, std::function<void(Node*)> assign);
    // The same for a list of paths; `assign` receives every node, or is not called when one is missing.
    void ResolveNodeList(const FieldReader& fields, std::string_view key,
                         std::function<void(const std::vector<Node*>&)> assign);

    // A factory that builds the template named in `fields[key]`; empty (after one logged line) when the
    // document has no such template. The factory keeps the document alive.
    NodeFactory TemplateFactory(const FieldReader& fields, std::string_view key) const;
    // A factory by template name, or empty when there is none (the caller reports).
    NodeFactory TemplateFactory(std::string_view name) const;

    // Resolves every pending reference: those made inside a template against that template's root, the
    // others against `roots` (by their names) or, with a single tree, against its root.
    void ResolveAll(Node& root);
    void ResolveAll(const std::vector<Node*>& roots);

    // Used by the builder: the root of the template being built (nullptr outside templates), and how to
    // forget the references of a component that was skipped.
    void SetScopeRoot(Node* root) { scopeRoot_ = root; }
    size_t PendingCount() const { return pending_.size(); }
    void DropPendingFrom(size_t count);
    void SetQuiet(bool quiet) { quiet_ = quiet; }

  private:
    struct Pending {
        std::string file;
        std::string where;
        std::vector<std::string> paths;
        Node* scopeRoot;
        std::function<void(const std::vector<Node*>&)> assign;
        bool single;  // a single reference hears of a missing node (nullptr); a list is left unassigned
    };
    void Resolve(Pending& pending, const std::vector<Node*>& roots);

    Engine* engine_;
    std::shared_ptr<const SceneDocument> document_;
    const ComponentRegistry* registry_;
    Node* scopeRoot_ = nullptr;
    bool quiet_ = false;
    std::vector<Pending> pending_;
};

}  // namespace eng
