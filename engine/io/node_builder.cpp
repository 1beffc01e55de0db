/*
 * Turns JSON node descriptions into Node trees with a work stack instead of recursion, so that
 * building can stop after one node and go on in a later Step. Step takes a queued tree when the
 * stack is empty, pops one description, builds its node and pushes the children. For each node,
 * CollectLayers gathers its own description and the templates beneath it; fields, components and
 * children are then taken from the innermost template outwards. Descriptions are held by pointer,
 * so the JSON given to Add must stay alive and unmoved until building is done.
 */
#include "engine/io/node_builder.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/io/json_text.h"

namespace eng {

namespace {

using nlohmann::json;

// This list only decides what is reported as unknown; the fields are read elsewhere by name. A new
// node field must be added in both places, or it would work and still cause a warning.
constexpr const char* kNodeKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                     "rotation", "scale", "components", "children", "template"};

bool IsNodeKey(const std::string& key) {
    return std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) != std::end(kNodeKeys);
}

std::string Found(const json& value) {
    return std::string(", found ") + value.type_name();
}

}  // namespace

NodeBuilder::NodeBuilder(const ComponentRegistry& registry, LoadContext& context,
                         const SceneDocument* document, size_t nodeLimit, bool quiet)
    : registry_(registry), context_(context), document_(document), nodeLimit_(nodeLimit), quiet_(quiet) {}

void NodeBuilder::Add(const json& description, std::string file, std::string path) {
    queued_.push_back(Item{&description, std::move(file), std::move(path), nullptr, nullptr, nullptr, 0});
}

void NodeBuilder::AddTemplate(const std::string& name) {
    const SourcedJson* found = document_ ? document_->Template(name) : nullptr;
    // The queued item points at this description, so it needs a lasting address: adding at the end
    // of a deque leaves references to its elements valid, where a vector could move them.
    const json& instance = instances_.emplace_back(json{{"template", name}});
    Add(instance, found ? found->file : std::string(), found ? found->path : std::string());
}

bool NodeBuilder::Step(size_t budget) {
    // A description that turns out to be unusable uses up budget too, so a Step may build fewer
    // nodes than `budget` with work still left.
    for (size_t items = 0; items < budget; ++items) {
        if (work_.empty()) {
            if (queued_.empty()) {
                break;
            }
            work_.push_back(std::move(queued_.front()));
            queued_.pop_front();
            ++started_;
        }
        // Tested before the pop, so that the message can name the first node left out: with a
        // limit of 3, the fourth. Clearing both lists makes Done() true, and the nodes built so
        // far stay in Roots().
        if (built_ >= nodeLimit_) {
            Problem(work_.back().file, work_.back().path,
                    "more than " + std::to_string(nodeLimit_) + " nodes; the rest is skipped");
            work_.clear();
            queued_.clear();
            break;
        }
        // Moved out before building, because QueueChildren pushes onto the same vector and could
        // reallocate it under a reference.
        Item item = std::move(work_.back());
        work_.pop_back();
        BuildOne(item);
    }
    return Done();
}

void NodeBuilder::Problem(const std::string& file, const std::string& path,
                          const std::string& problem) const {
    if (!quiet_) {
        Log::Warning(file + ": " + (path.empty() ? "/" : path) + ": " + problem);
    }
}

// Follows the "template" keys from the node's own description down to a template that names no
// other. False means that the node must not be built at all, children included; an unknown key
// alone is only reported.
bool NodeBuilder::CollectLayers(const Item& item, std::vector<Layer>& layers) const {
    layers.push_back(Layer{item.description, item.file, item.path, false, item.chain});
    while (true) {
        const Layer& top = layers.back();
        const json& description = *top.description;
        if (!description.is_object()) {
            Problem(top.file, top.path, "expected a node object" + Found(description));
            return false;
        }
        for (const auto& [key, value] : description.items()) {
            if (!IsNodeKey(key)) {
                Problem(top.file, JsonPointerChild(top.path, key), "unknown node key");
            }
        }
        const auto it = description.find("template");
        if (it == description.end()) {
            return true;
        }
        const std::string where = JsonPointerChild(top.path, "template");
        if (!it->is_string()) {
            Problem(top.file, where, "expected a template name" + Found(*it));
            return false;
        }
        const std::string& name = it->get_ref<const std::string&>();
        const SourcedJson* found = document_ ? document_->Template(name) : nullptr;
        if (!found) {
            Problem(top.file, where, "no template named \"" + name + "\"");
            return false;
        }
        // The chain also holds the templates around this node, so a template that contains itself
        // through a child is caught as well. If A uses B and B uses A, the text grows from the
        // back: "A", "B -> A", "A -> B -> A".
        for (const Chain* c = top.chain.get(); c; c = c->outer.get()) {
            if (c->name == name) {
                std::string cycle = name;
                for (const Chain* d = top.chain.get(); d != c->outer.get(); d = d->outer.get()) {
                    cycle = d->name + " -> " + cycle;
                }
                Problem(top.file, where, "template cycle " + cycle);
                return false;
            }
        }
        // The outermost template has length 1, so 32 templates within each other are accepted and
        // the 33rd is refused.
        const int length = top.chain ? top.chain->length + 1 : 1;
        if (length > kMaxTemplateNesting) {
            Problem(top.file, where,
                    "templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep");
            return false;
        }
        auto chain = std::make_shared<const Chain>(Chain{name, top.chain, length});
        // `top` refers into `layers` and may dangle after this push, so the chain is made from it
        // beforehand and the loop takes `top` afresh.
        layers.push_back(Layer{&found->json, found->file, found->path, true, std::move(chain)});
    }
}

void NodeBuilder::BuildOne(const Item& item) {
    // Roots have depth 0, so a node at depth 64 is still built, while one at 65 is dropped with
    // everything below it.
    if (item.depth > kMaxDepth) {
        Problem(item.file, item.path,
                "nodes nested more than " + std::to_string(kMaxDepth) + " deep; skipped");
        return;
    }
    std::vector<Layer> layers;
    if (!CollectLayers(item, layers)) {
        return;
    }
    // Created only after the layers are known to be good, so a faulty description leaves no empty
    // node behind in the tree.
    auto owned = std::make_unique<Node>();
    Node& node =
        item.parent ? item.parent->AddChild(std::move(owned)) : *roots_.emplace_back(std::move(owned));
    ++built_;
    // The innermost template first, so that every level overrides the one it stands on.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const FieldReader fields(*layer->description, layer->file, layer->path, quiet_);
        ApplyNodeFields(node, fields);
        // Components add up over the layers instead of replacing each other: a template listing
        // two and an instance listing one lead to three being loaded. In a template layer this
        // node is the template's root, so paths start here; the node's own description keeps the
        // scope it was written in.
        AddComponents(node, fields, layer->isTemplate ? &node : item.scopeRoot);
    }
    QueueChildren(node, layers, item);
}

// A field that a layer does not give is left alone, so an instance that sets just "position" keeps
// the scale of its template.
void NodeBuilder::ApplyNodeFields(Node& node, const FieldReader& fields) const {
    if (auto name = fields.OptionalString("name")) {
        if (name->find('/') != std::string::npos) {
            fields.Report("name", "a name must not contain '/' (paths are names joined by '/')");
        } else {
            node.SetName(*std::move(name));
        }
    }
    if (auto tag = fields.OptionalString("tag")) {
        node.SetTag(*std::move(tag));
    }
    if (const auto layer = fields.OptionalInt("layer")) {
        node.SetLayer(*layer);
    }
    if (const auto active = fields.OptionalBool("active")) {
        node.SetActive(*active);
    }
    if (const auto position = fields.OptionalVector3("position")) {
        node.SetLocalPosition(*position);
    }
    if (const auto rotation = fields.OptionalVector3("rotation")) {
        node.SetLocalEulerAngles(*rotation);
    }
    if (const auto scale = fields.OptionalVector3("scale")) {
        node.SetLocalScale(*scale);
    }
}

void NodeBuilder::AddComponents(Node& node, const FieldReader& fields, Node* scopeRoot) {
    const auto it = fields.Json().find("components");
    if (it == fields.Json().end()) {
        return;
    }
    if (!it->is_array()) {
        fields.Report("components", "expected a list of components" + Found(*it));
        return;
    }
    const std::string listPath = fields.PathOf("components");
    for (size_t i = 0; i < it->size(); ++i) {
        AddComponent(node, (*it)[i], fields.File(), JsonPointerChild(listPath, std::to_string(i)), scopeRoot);
    }
}

void NodeBuilder::AddComponent(Node& node, const json& entry, const std::string& file,
                               const std::string& path, Node* scopeRoot) {
    const FieldReader fields(entry, file, path, quiet_);
    if (!entry.is_object()) {
        fields.ReportObject("expected a component object" + Found(entry));
        return;
    }
    const std::string type = fields.String("type");
    if (!fields.Ok()) {
        return;
    }
    const ComponentLoader* loader = registry_.Find(type);
    if (!loader) {
        fields.Report("type", "unknown component type \"" + type + "\"");
        return;
    }
    const std::optional<bool> enabled = fields.OptionalBool("enabled");
    context_.SetScopeRoot(scopeRoot);
    const size_t pendingBefore = context_.PendingCount();
    Component* component = nullptr;
    // A loader that throws is treated like one that returns nullptr: the references it queued are
    // dropped, since their callbacks would otherwise run for a component that was skipped. The
    // node and its other components are kept.
    try {
        component = (*loader)(node, fields, context_);
    } catch (const std::exception& e) {
        fields.ReportObject(type + " cannot be loaded: " + e.what());
    }
    if (!component) {
        context_.DropPendingFrom(pendingBefore);
        return;
    }
    // An empty optional does not equal false, so without an "enabled" key the component keeps the
    // state its loader left it in.
    if (enabled == false) {
        component->SetEnabled(false);
    }
}

// Children of all layers are kept, the innermost template's first. If a template has X and Y and
// the instance adds Z, the stack receives Z, Y, X; X is popped first and its whole subtree is
// finished before Y.
void NodeBuilder::QueueChildren(Node& node, const std::vector<Layer>& layers, const Item& item) {
    std::vector<Item> children;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const auto it = layer->description->find("children");
        if (it == layer->description->end()) {
            continue;
        }
        const std::string listPath = JsonPointerChild(layer->path, "children");
        if (!it->is_array()) {
            Problem(layer->file, listPath, "expected a list of nodes" + Found(*it));
            continue;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            children.push_back(Item{&(*it)[i], layer->file, JsonPointerChild(listPath, std::to_string(i)),
                                    &node, layer->isTemplate ? &node : item.scopeRoot, layer->chain,
                                    item.depth + 1});
        }
    }
    // The work list is a stack: pushed last to first, the children are built in the order written.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        work_.push_back(std::move(*child));
    }
}

}  // namespace eng
