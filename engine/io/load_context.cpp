/*
 * Collects the node references that component loaders ask for while a tree is being built, and
 * assigns them once the nodes exist. ResolveNode and ResolveNodeList read the paths at once but
 * only queue them, each with the scope root in force at that moment; ResolveAll later looks the
 * paths up and runs the stored callbacks. A caller that gives up on a component can note
 * PendingCount beforehand and cut the queue back to it. Template factories are made here too, from
 * the same document.
 */
#include "engine/io/load_context.h"

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/template_library.h"

namespace eng {

LoadContext::LoadContext(Engine* engine, std::shared_ptr<const SceneDocument> document,
                         const ComponentRegistry* registry)
    : engine_(engine), document_(std::move(document)), registry_(registry) {}

void LoadContext::ResolveNode(const FieldReader& fields, std::string_view key,
                              std::function<void(Node*)> assign) {
    // The reader may already have reported other fields, so the count before and after shows
    // whether this very read failed; only then is the reference not queued.
    const int errorsBefore = fields.Errors();
    std::string path = fields.String(key);
    if (fields.Errors() != errorsBefore) {
        return;
    }
    pending_.push_back(
        Pending{fields.FileOf(key),
                fields.PathOf(key),
                {std::move(path)},
                scopeRoot_,
                [assign = std::move(assign)](const std::vector<Node*>& nodes) { assign(nodes[0]); },
                true});
}

void LoadContext::ResolveNodeList(const FieldReader& fields, std::string_view key,
                                  std::function<void(const std::vector<Node*>&)> assign) {
    const int errorsBefore = fields.Errors();
    std::vector<std::string> paths = fields.StringList(key);
    if (fields.Errors() != errorsBefore) {
        return;
    }
    pending_.push_back(Pending{fields.FileOf(key), fields.PathOf(key), std::move(paths), scopeRoot_,
                               std::move(assign), false});
}

LoadContext::NodeFactory LoadContext::TemplateFactory(std::string_view name) const {
    return TemplateLibrary(document_, registry_ ? *registry_ : ComponentRegistry::Global(), engine_)
        .GetFactory(name);
}

LoadContext::NodeFactory LoadContext::TemplateFactory(const FieldReader& fields, std::string_view key) const {
    const int errorsBefore = fields.Errors();
    const std::string name = fields.String(key);
    if (fields.Errors() != errorsBefore) {
        return {};
    }
    NodeFactory factory = TemplateFactory(name);
    if (!factory) {
        fields.Report(key, "no template named \"" + name + "\"");
    }
    return factory;
}

// With 5 entries pending and a `count` of 3, the last two are removed; a `count` at or past the
// size changes nothing.
void LoadContext::DropPendingFrom(size_t count) {
    if (count < pending_.size()) {
        pending_.resize(count);
    }
}

namespace {

Node* FindFrom(Node& root, const std::string& path) {
    return path == "." ? &root : root.Find(path);
}

// Only the first root with a matching name is searched: with two roots called Tank, "Tank/Body" is
// not found if just the second has a Body.
Node* FindAmong(const std::vector<Node*>& roots, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (Node* root : roots) {
        if (root->Name() == first) {
            return slash == std::string::npos ? root : root->Find(std::string_view(path).substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace

void LoadContext::Resolve(Pending& pending, const std::vector<Node*>& roots) {
    std::vector<Node*> nodes;
    for (const std::string& path : pending.paths) {
        Node* found = nullptr;
        if (!path.empty()) {
            found = pending.scopeRoot ? FindFrom(*pending.scopeRoot, path) : FindAmong(roots, path);
        }
        if (!found) {
            if (!quiet_) {
                Log::Warning(pending.file + ": " + pending.where + ": no node at \"" + path + "\"");
            }
            if (pending.single) {
                // Even a miss must pass one element, because the wrapper made in ResolveNode reads
                // nodes[0].
                pending.assign({nullptr});
            }
            return;
        }
        nodes.push_back(found);
    }
    pending.assign(nodes);
}

void LoadContext::ResolveAll(Node& root) {
    for (Pending& pending : pending_) {
        // References made inside a template keep that template's root. All others get `root`, so
        // the empty list passed below is not searched.
        if (!pending.scopeRoot) {
            pending.scopeRoot = &root;
        }
    }
    ResolveAll(std::vector<Node*>{});
}

void LoadContext::ResolveAll(const std::vector<Node*>& roots) {
    // Taken first, so that an assignment may ask for more references without disturbing the walk.
    std::vector<Pending> pending = std::move(pending_);
    // References that a callback asks for during the walk gather here and wait for the next
    // ResolveAll.
    pending_.clear();
    for (Pending& entry : pending) {
        Resolve(entry, roots);
    }
}

}  // namespace eng
