#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/field_reader.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {

class Engine;

// What a component loader may use while a file is read: the engine (for services such as physics
// materials or the font cache) and references to other nodes, which are resolved once the whole tree of
// the file is built.
class LoadContext {
public:
    explicit LoadContext(Engine* engine) : engine_(engine) {}

    Engine* GetEngine() const { return engine_; }

    // Asks for the node at `path` (relative to the root of the file's tree, names joined by '/'); `assign`
    // receives it, or nullptr after one logged line naming `fields`' file and path when there is none.
    void ResolveNode(const FieldReader& fields, std::string_view key, std::function<void(Node*)> assign);

    // Called by the loader once the tree is built.
    void ResolveAll(Node& root);

private:
    struct Pending {
        std::string file;
        std::string where;
        std::string path;
        std::function<void(Node*)> assign;
    };
    Engine* engine_;
    std::vector<Pending> pending_;
};

// Builds a component on `node` from its fields; returns nullptr (after logging) when the fields are
// unusable, and the feature the component belongs to is skipped.
using ComponentLoader = std::function<Component*(Node& node, const FieldReader& fields, LoadContext& context)>;

// Component types by the name used in scene and template files ("type": "Rigidbody2D").
class ComponentRegistry {
public:
    void Register(std::string type, ComponentLoader loader);
    const ComponentLoader* Find(std::string_view type) const;
    std::vector<std::string> Types() const;

private:
    std::map<std::string, ComponentLoader, std::less<>> loaders_;
};

}  // namespace eng
