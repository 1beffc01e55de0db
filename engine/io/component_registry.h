#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/field_reader.h"
#include "engine/io/load_context.h"
#include "engine/io/scene_fields.h"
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

    // The loader made from T's field list (`T::SceneFields()`, see engine/io/scene_fields.h): the fields are
    // read in order, and T is added only when every value read was usable. The list is kept for the format
    // doc's tables (`FieldTables()`).
    template <typename T>
    void RegisterFields(std::string type) {
        const std::span<const SceneField<T>> fieldList = T::SceneFields();
        std::vector<FieldDoc> docs;
        for (const SceneField<T>& field : fieldList) {
            if (!field.key.empty()) {
                docs.push_back({std::string(field.key), std::string(field.kind), std::string(field.target),
                                field.bounds, std::string(field.doc)});
            }
        }
        std::erase_if(fieldTables_, [&type](const FieldTable& table) { return table.type == type; });
        fieldTables_.push_back({type, std::move(docs)});
        Register<T>(std::move(type),
                    [fieldList](T& component, const FieldReader& fields, LoadContext& context) {
                        for (const SceneField<T>& field : fieldList) {
                            if (!field.read(component, fields, context, field)) {
                                return;
                            }
                        }
                    });
    }

    // A component that reads no fields.
    template <typename T>
    void RegisterWithoutFields(std::string type) {
        Register<T>(std::move(type), [](T&, const FieldReader&, LoadContext&) {});
    }

    // One documented field of a component registered with its field list.
    struct FieldDoc {
        std::string key;
        std::string kind;
        std::string target;
        std::optional<ValueBounds> bounds;
        std::string doc;
    };
    struct FieldTable {
        std::string type;
        std::vector<FieldDoc> fields;
    };
    // The field lists of the components registered with `RegisterFields`, in registration order.
    const std::vector<FieldTable>& FieldTables() const { return fieldTables_; }

    const ComponentLoader* Find(std::string_view type) const;
    std::vector<std::string> Types() const;

  private:
    std::map<std::string, ComponentLoader, std::less<>> loaders_;
    std::vector<FieldTable> fieldTables_;
};

}  // namespace eng
