#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/field_reader.h"
#include "engine/io/load_context.h"
#include "engine/io/scene_kind.h"
#include "engine/io/value_bounds.h"
#include "engine/scene/node.h"

namespace eng {

// How a reference to a node that lacks the component it should carry is reported. The texts differ by
// module because tests and players' logs rely on them.
enum class MissingComponent {
    kError,    // error: `where: the node "Path" has no Type`
    kScreen,   // warning: `where: Path has no Type; the screen goes without it`
    kWarning,  // warning: `where: "Path" has no Type`
    kSilent,   // nothing: the field is left empty
};

// The component of type T on `node`, or nullptr after reporting as `missing` says. `where` is the file
// and JSON path of the field.
template <typename T>
T* ComponentOn(Node& node, const std::string& where, std::string_view typeName, MissingComponent missing) {
    if constexpr (std::is_same_v<T, Node>) {
        return &node;
    } else {
        T* component = node.GetComponent<T>();
        if (component) {
            return component;
        }
        const std::string type(typeName);
        switch (missing) {
            case MissingComponent::kError:
                Log::Error(where + ": the node \"" + node.Path() + "\" has no " + type);
                break;
            case MissingComponent::kScreen:
                Log::Warning(where + ": " + node.Path() + " has no " + type + "; the screen goes without it");
                break;
            case MissingComponent::kWarning:
                Log::Warning(where + ": \"" + node.Path() + "\" has no " + type);
                break;
            case MissingComponent::kSilent:
                break;
        }
        return nullptr;
    }
}

// Asks for the node at the path in `fields[key]` and hands `assign` its component of type T: nullptr when
// there is no node (reported by the context) or the node lacks a T (reported as `missing` says).
template <typename T>
void ResolveComponent(LoadContext& context, const FieldReader& fields, std::string_view key,
                      std::string_view typeName, MissingComponent missing, std::function<void(T*)> assign) {
    context.ResolveNode(fields, key,
                        [where = fields.FileOf(key) + ": " + fields.PathOf(key), typeName, missing,
                         assign = std::move(assign)](Node* node) {
                            assign(node ? ComponentOn<T>(*node, where, typeName, missing) : nullptr);
                        });
}

// The same for a list of paths. With `keepMissing` a node without a T gives a nullptr entry (the list
// keeps its positions); otherwise it is left out.
template <typename T>
void ResolveComponentList(LoadContext& context, const FieldReader& fields, std::string_view key,
                          std::string_view typeName, MissingComponent missing, bool keepMissing,
                          std::vector<T*>& out) {
    context.ResolveNodeList(fields, key,
                            [where = fields.FileOf(key) + ": " + fields.PathOf(key), typeName, missing,
                             keepMissing, &out](const std::vector<Node*>& nodes) {
                                out.clear();
                                for (Node* node : nodes) {
                                    T* component = ComponentOn<T>(*node, where, typeName, missing);
                                    if (component || keepMissing) {
                                        out.push_back(component);
                                    }
                                }
                            });
}

// One field of a component as scene files write it: its key, what kind of value it holds, its bounds and
// what it is for, and how it is read. A component lists its fields once, in its own source file:
// `static std::span<const eng::SceneField<T>> SceneFields()` returns a static constexpr array; its loader
// (`ComponentRegistry::RegisterFields`) and the field tables of docs/scene-format.md are both made from that
// list. Fields are read in the order listed.
template <typename T>
struct SceneField {
    // Reads the field into the component; false stops the reading of the component's later fields.
    using Read = bool (*)(T& component, const FieldReader& fields, LoadContext& context,
                          const SceneField& field);

    std::string_view key;  // empty for a check of the fields read before it, which has no row of its own
    std::string_view kind;
    std::string_view doc;
    std::optional<ValueBounds> bounds;
    Read read = nullptr;
    std::string_view target;  // the component type a reference points at
};

// References: a node (`Node*`), or the component of a type on it (`T*`), or lists of them.
template <>
struct SceneKind<Node*> {
    static constexpr std::string_view kName = "node";
};
template <typename T>
requires std::is_base_of_v<Component, T>
struct SceneKind<T*> {
    static constexpr std::string_view kName = "node";
};
template <typename T>
struct SceneKind<std::vector<T*>> {
    static constexpr std::string_view kName = "list of nodes";
};

namespace scene_fields_detail {

// Where a field's value goes: a data member, or a setter taking the value.
template <typename Target>
struct TargetOf;
template <typename Class, typename Value>
struct TargetOf<Value Class::*> {
    using Owner = Class;
    using Type = Value;
    static void Set(Class& component, Value Class::*member, Value value) {
        component.*member = std::move(value);
    }
};
// A setter that takes a text as a view is given a string.
template <typename Argument>
using SetterValue = std::conditional_t<std::is_same_v<std::remove_cvref_t<Argument>, std::string_view>,
                                       std::string, std::remove_cvref_t<Argument>>;
template <typename Class, typename Result, typename Argument>
struct TargetOf<Result (Class::*)(Argument)> {
    using Owner = Class;
    using Type = SetterValue<Argument>;
    static void Set(Class& component, Result (Class::*setter)(Argument), Type value) {
        (component.*setter)(std::move(value));
    }
};
template <auto Target>
using Owner = typename TargetOf<decltype(Target)>::Owner;
template <auto Target>
using Type = typename TargetOf<decltype(Target)>::Type;
template <auto Target>
void Set(Owner<Target>& component, Type<Target> value) {
    TargetOf<decltype(Target)>::Set(component, Target, std::move(value));
}

template <typename Function>
struct FirstArgument;
template <typename R, typename T, typename... Rest>
struct FirstArgument<R (*)(T&, Rest...)> {
    using Type = T;
};
template <auto Function>
using Subject = typename FirstArgument<decltype(Function)>::Type;

// The value of a field of kind V: nothing when it is absent (reported as missing when `required`), of the
// wrong type or outside `bounds` (reported).
template <typename V>
std::optional<V> ReadValue(const FieldReader& fields, std::string_view key, LoadContext& context,
                           const std::optional<ValueBounds>& bounds, bool required) {
    if (!fields.Has(key)) {
        if (required) {
            fields.Report(key, "missing " + std::string(SceneKind<V>::kExpected));
        }
        return std::nullopt;
    }
    std::optional<V> value = SceneKind<V>::Read(fields, key, context);
    if constexpr (BoundedSceneKind<V>) {
        if (value && bounds && !SceneKind<V>::InBounds(fields, key, *value, *bounds)) {
            return std::nullopt;
        }
    }
    return value;
}

template <auto Target, bool IsRequired, typename T>
constexpr SceneField<T> ValueField(std::string_view key, std::string_view doc,
                                   std::optional<ValueBounds> bounds) {
    static_assert(std::is_base_of_v<Owner<Target>, T>, "the field is not a member of the component");
    using V = Type<Target>;
    return {
        key,
        SceneKind<V>::kName,
        doc,
        bounds,
        [](T& component, const FieldReader& fields, LoadContext& context, const SceneField<T>& field) {
            if (std::optional<V> value = ReadValue<V>(fields, field.key, context, field.bounds, IsRequired)) {
                Set<Target>(component, *std::move(value));
            }
            return true;
        },
        {}};
}

}  // namespace scene_fields_detail

// A value that must be present, into a data member or through a setter; the kind of the value is that of
// the member or the setter's argument (`SceneKind`). With `bounds` (kinds that take them) a value outside
// is refused. `T` is the component, when the member is one of a base class.
template <auto Target, typename T = scene_fields_detail::Owner<Target>>
constexpr SceneField<T> Required(std::string_view key, std::string_view doc) {
    return scene_fields_detail::ValueField<Target, true, T>(key, doc, std::nullopt);
}
template <auto Target, typename T = scene_fields_detail::Owner<Target>>
requires BoundedSceneKind<scene_fields_detail::Type<Target>>
constexpr SceneField<T> Required(std::string_view key, std::string_view doc, ValueBounds bounds) {
    return scene_fields_detail::ValueField<Target, true, T>(key, doc, bounds);
}

// A value that may be left out; the component's default stays then, as it does when the value is refused.
template <auto Target, typename T = scene_fields_detail::Owner<Target>>
constexpr SceneField<T> Optional(std::string_view key, std::string_view doc) {
    return scene_fields_detail::ValueField<Target, false, T>(key, doc, std::nullopt);
}
template <auto Target, typename T = scene_fields_detail::Owner<Target>>
requires BoundedSceneKind<scene_fields_detail::Type<Target>>
constexpr SceneField<T> Optional(std::string_view key, std::string_view doc, ValueBounds bounds) {
    return scene_fields_detail::ValueField<Target, false, T>(key, doc, bounds);
}

// An object, or a list of objects, whose type `T` declares its own fields: `SceneFieldsOf<T>::Get()`
// gives them (T::SceneFields() unless specialised for a type that cannot hold the list, such as one of
// the sdk's). Each object is read field by field as a component is; a bad value in one is reported at its
// own path and refuses the component that holds it.
template <typename T>
struct SceneFieldsOf {};
template <typename T>
requires requires {
    T::SceneFields();
}
struct SceneFieldsOf<T> {
    static std::span<const SceneField<T>> Get() { return T::SceneFields(); }
};
template <typename T>
concept SceneObject = requires {
    SceneFieldsOf<T>::Get();
}
&&std::is_default_constructible_v<T>;

namespace scene_fields_detail {

template <SceneObject T>
T ReadObject(const FieldReader& fields, LoadContext& context) {
    T value{};
    for (const SceneField<T>& field : SceneFieldsOf<T>::Get()) {
        if (!field.read(value, fields, context, field)) {
            break;
        }
    }
    return value;
}

}  // namespace scene_fields_detail

template <SceneObject T>
struct SceneKind<T> {
    static constexpr std::string_view kName = "object";
    static constexpr std::string_view kExpected = value_names::kObject;
    static std::optional<T> Read(const FieldReader& fields, std::string_view key, LoadContext& context) {
        const int errorsBefore = fields.Errors();
        const std::optional<FieldReader> object = fields.Object(key);
        if (!object) {
            return std::nullopt;
        }
        T value = scene_fields_detail::ReadObject<T>(*object, context);
        if (fields.Errors() != errorsBefore) {
            return std::nullopt;
        }
        return value;
    }
};

template <SceneObject T>
struct SceneKind<std::vector<T>> {
    static constexpr std::string_view kName = "list of objects";
    static constexpr std::string_view kExpected = value_names::kObjectList;
    static std::optional<std::vector<T>> Read(const FieldReader& fields, std::string_view key,
                                              LoadContext& context) {
        const int errorsBefore = fields.Errors();
        std::vector<T> values;
        for (const FieldReader& object : fields.ObjectList(key)) {
            values.push_back(scene_fields_detail::ReadObject<T>(object, context));
        }
        if (fields.Errors() != errorsBefore) {
            return std::nullopt;
        }
        return values;
    }
};

// A value that the component holds only when the file gives it.
template <typename T>
struct SceneKind<std::optional<T>> {
    static constexpr std::string_view kName = SceneKind<T>::kName;
    static constexpr std::string_view kExpected = SceneKind<T>::kExpected;
    static std::optional<std::optional<T>> Read(const FieldReader& fields, std::string_view key,
                                                LoadContext& context) {
        std::optional<T> value = SceneKind<T>::Read(fields, key, context);
        if (!value) {
            return std::nullopt;
        }
        return value;
    }
};

// A template, written as its name: a factory that builds it.
template <>
struct SceneKind<LoadContext::NodeFactory> {
    static constexpr std::string_view kName = "template name";
    static constexpr std::string_view kExpected = value_names::kString;
    static std::optional<LoadContext::NodeFactory> Read(const FieldReader& fields, std::string_view key,
                                                        LoadContext& context) {
        LoadContext::NodeFactory factory = context.TemplateFactory(fields, key);
        if (!factory) {
            return std::nullopt;
        }
        return factory;
    }
};

// A template with the name it was given by.
struct NamedTemplate {
    std::string name;
    LoadContext::NodeFactory factory;
};
template <>
struct SceneKind<NamedTemplate> {
    static constexpr std::string_view kName = "template name";
    static constexpr std::string_view kExpected = value_names::kString;
    static std::optional<NamedTemplate> Read(const FieldReader& fields, std::string_view key,
                                             LoadContext& context) {
        std::optional<LoadContext::NodeFactory> factory =
            SceneKind<LoadContext::NodeFactory>::Read(fields, key, context);
        if (!factory) {
            return std::nullopt;
        }
        return NamedTemplate{fields.String(key), *std::move(factory)};
    }
};

// The fields of a base class's list followed by the component's own: `JoinFields(RectFields<T>(), own)`.
template <typename T, size_t A, size_t B>
constexpr std::array<SceneField<T>, A + B> JoinFields(const std::array<SceneField<T>, A>& first,
                                                      const std::array<SceneField<T>, B>& second) {
    std::array<SceneField<T>, A + B> joined{};
    std::copy(first.begin(), first.end(), joined.begin());
    std::copy(second.begin(), second.end(), joined.begin() + A);
    return joined;
}

// Whether a reference may be left out of the file.
enum class Presence { kRequired, kOptional };

// A reference to a node (`Node*`) or to the component of type `Type` on it (`Type*`, named `typeName` in
// messages and the format doc), into a data member or through a setter, once the tree is built: a node
// lacking the component is reported as `Missing` says and leaves the field empty.
template <auto Member, MissingComponent Missing = MissingComponent::kError, Presence P = Presence::kRequired>
constexpr SceneField<scene_fields_detail::Owner<Member>> Reference(std::string_view key, std::string_view doc,
                                                                   std::string_view typeName = {}) {
    using T = scene_fields_detail::Owner<Member>;
    using Target = std::remove_pointer_t<scene_fields_detail::Type<Member>>;
    return {key,
            SceneKind<scene_fields_detail::Type<Member>>::kName,
            doc,
            std::nullopt,
            [](T& component, const FieldReader& fields, LoadContext& context, const SceneField<T>& field) {
                if (P == Presence::kOptional && !fields.Has(field.key)) {
                    return true;
                }
                if constexpr (std::is_same_v<Target, Node>) {
                    context.ResolveNode(fields, field.key, [&component](Node* node) {
                        scene_fields_detail::Set<Member>(component, node);
                    });
                } else {
                    ResolveComponent<Target>(
                        context, fields, field.key, field.target, Missing,
                        [&component](Target* found) { scene_fields_detail::Set<Member>(component, found); });
                }
                return true;
            },
            typeName};
}

// A list of references (`std::vector<Node*>` or `std::vector<Type*>`). A node lacking the component gives
// an empty entry with `KeepMissing`, or is left out.
template <auto Member, MissingComponent Missing = MissingComponent::kError, bool KeepMissing = true,
          Presence P = Presence::kRequired>
constexpr SceneField<scene_fields_detail::Owner<Member>> ReferenceList(std::string_view key,
                                                                       std::string_view doc,
                                                                       std::string_view typeName = {}) {
    using T = scene_fields_detail::Owner<Member>;
    using Target = std::remove_pointer_t<typename scene_fields_detail::Type<Member>::value_type>;
    return {key,
            SceneKind<scene_fields_detail::Type<Member>>::kName,
            doc,
            std::nullopt,
            [](T& component, const FieldReader& fields, LoadContext& context, const SceneField<T>& field) {
                if (P == Presence::kOptional && !fields.Has(field.key)) {
                    return true;
                }
                ResolveComponentList<Target>(context, fields, field.key, field.target, Missing, KeepMissing,
                                             component.*Member);
                return true;
            },
            typeName};
}

// A field read by a function of its own, `bool Read(T&, const FieldReader&, LoadContext&)` (false stops the
// A field read by a function of its own, `bool Read(T&, const FieldReader&, LoadContext&)`, or with the
// field's key as a fourth argument, for one function that serves several fields (false stops the reading
// of the later fields; a function may also return nothing); `kind` says what the file holds.
template <auto Read>
constexpr SceneField<scene_fields_detail::Subject<Read>> Custom(std::string_view key, std::string_view kind,
                                                                std::string_view doc,
                                                                std::optional<ValueBounds> bounds = {}) {
    using T = scene_fields_detail::Subject<Read>;
    return {key,
            kind,
            doc,
            bounds,
            [](T& component, const FieldReader& fields, LoadContext& context, const SceneField<T>& field) {
                const auto call = [&] {
                    if constexpr (std::is_invocable_v<decltype(Read), T&, const FieldReader&, LoadContext&,
                                                      std::string_view>) {
                        return Read(component, fields, context, field.key);
                    } else {
                        return Read(component, fields, context);
                    }
                };
                if constexpr (std::is_void_v<decltype(call())>) {
                    call();
                    return true;
                } else {
                    return call();
                }
            },
            {}};
}

// A rule over the fields read before it (a value against another); no row of its own.
template <auto Read>
constexpr SceneField<scene_fields_detail::Subject<Read>> Check() {
    return Custom<Read>({}, {}, {});
}

}  // namespace eng
