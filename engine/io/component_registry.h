#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/field_reader.h"
#include "engine/io/load_context.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {

// Builds a component on `node` from its fields; returns nullptr (after logging, and without adding
// anything) when the fields are unusable, and the feature the component belongs to is skipped.
using ComponentLoader =
    std::function<Component*(Node& node, const FieldReader& fields, LoadContext& context)>;

// Component types by the name used in scene and template files ("type": "Rigidbody2D").
class ComponentRegistry {
  public:
    // The registry the game's scenes are loaded with.
    static ComponentRegistry& Global();

    void Register(std::string type, ComponentLoader loader);

    // The short form: `fill` sets the fields of a new T; T is added to the node only when every value it
    // read was present and of the right type, otherwise it is dropped (and the references it asked for are
    // forgotten). `fill` runs before the component is on its node; a loader that needs the node uses the long
    // form.
    template <typename T>
    void Register(std::string type,
                  std::function<void(T& component, const FieldReader& fields, LoadContext& context)> fill) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        Register(std::move(type),
                 [fill = std::move(fill)](Node& node, const FieldReader& fields,
                                          LoadContext& context) -> Component* {
                     auto component = std::make_unique<T>();
                     const int errorsBefore = fields.Errors();
                     fill(*component, fields, context);
                     if (fields.Errors() != errorsBefore) {
                         return nullptr;
                     }
                     return &node.AttachComponent(std::move(component));
                 });
    }

    const ComponentLoader* Find(std::string_view type) const;
    std::vector<std::string> Types() const;

  private:
    std::map<std::string, ComponentLoader, std::less<>> loaders_;
};

}  // namespace eng
