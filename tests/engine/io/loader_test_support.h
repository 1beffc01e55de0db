/*
 * Shared fixtures for the loader tests: two component types, a registry that can load them, and
 * scene documents parsed from strings. Loaders read their values through a FieldReader and hand
 * node references to the LoadContext, which fills them in later through callbacks. Includes are
 * served from a map, so these tests need no disk.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/component_registry.h"
#include "engine/io/scene_document.h"
#include "engine/scene/behaviour.h"

namespace eng::testing {

// A behaviour with the kinds of fields the game's behaviours have.
class Mover : public Behaviour {
  public:
    float fSpeed = 0;
    int nCount = 0;
    Node* transShotPos = nullptr;
    std::vector<Node*> lstTargets;
    // Records whether the reference was already set when Awake ran, which cannot be told from the
    // pointer afterwards.
    bool referencesSeenAtAwake = false;

    void Awake() override { referencesSeenAtAwake = transShotPos != nullptr; }
};

// Filled by the long form of a loader; rejects a negative size itself.
class Marker : public Component {
  public:
    int nSize = 0;
};

inline ComponentRegistry MakeTestRegistry() {
    ComponentRegistry registry;
    registry.Register<Mover>("Mover", [](Mover& m, const FieldReader& f, LoadContext& c) {
        m.fSpeed = f.Float("fSpeed");
        // The fallback of 1 differs from the member's initial 0, so a loaded Mover without the key
        // can be told from one never loaded.
        m.nCount = f.OptionalInt("nCount").value_or(1);
        if (f.Has("transShotPos")) {
            // The callback keeps a reference to the component and runs after this loader has
            // returned, so it must be dropped if the component is discarded.
            c.ResolveNode(f, "transShotPos", [&m](Node* n) { m.transShotPos = n; });
        }
        if (f.Has("lstTargets")) {
            c.ResolveNodeList(f, "lstTargets", [&m](const std::vector<Node*>& n) { m.lstTargets = n; });
        }
    });
    registry.Register("Marker", [](Node& node, const FieldReader& f, LoadContext&) -> Component* {
        const int size = f.Int("nSize");
        // Both checks come before AddComponent, so a refused Marker leaves nothing behind on the
        // node.
        if (!f.Ok()) {
            return nullptr;
        }
        if (size < 0) {
            f.Report("nSize", "must not be negative");
            return nullptr;
        }
        auto& marker = node.AddComponent<Marker>();
        marker.nSize = size;
        return &marker;
    });
    return registry;
}

// Files kept in memory, for includes.
inline SceneDocument::ReadFile MemoryFiles(std::map<std::string, std::string> files) {
    // The map is moved into the closure, which therefore owns its files and can outlive the
    // caller's arguments.
    return [files = std::move(files)](const std::string& path, std::string& contents, std::string& problem) {
        const auto it = files.find(path);
        if (it == files.end()) {
            problem = "no such file";
            return false;
        }
        contents = it->second;
        return true;
    };
}

inline std::shared_ptr<const SceneDocument> ParseScene(const std::string& text,
                                                       const std::string& file = "scenes/test.json",
                                                       std::map<std::string, std::string> files = {}) {
    return std::make_shared<const SceneDocument>(
        SceneDocument::Parse(text, file, MemoryFiles(std::move(files))));
}

}  // namespace eng::testing
