/*
 * Turns the field lists held by the registry into one Markdown string, a heading and a four-column
 * table per component type, in the order the registry returns them.
 */
#include "engine/io/scene_field_tables.h"

namespace eng {
namespace {

// A field of kind `node` with target `Camera` reads "node with `Camera`"; without a target the
// kind stands alone.
std::string KindText(const ComponentRegistry::FieldDoc& field) {
    return field.target.empty() ? field.kind : field.kind + " with `" + field.target + "`";
}

// No bounds gives an empty cell, so the row keeps its four columns.
std::string BoundsText(const ComponentRegistry::FieldDoc& field) {
    return field.bounds ? ShortNumber(field.bounds->min) + ".." + ShortNumber(field.bounds->max) : "";
}

}  // namespace

std::string SceneFieldTables(const ComponentRegistry& registry) {
    std::string text;
    for (const ComponentRegistry::FieldTable& table : registry.FieldTables()) {
        // Skipped before the heading is written, so no table appears without rows.
        if (table.fields.empty()) {
            continue;
        }
        text += "### `" + table.type + "`\n\n| field | value | bounds | what |\n| --- | --- | --- | --- |\n";
        for (const ComponentRegistry::FieldDoc& field : table.fields) {
            text += "| `" + field.key + "` | " + KindText(field) + " | " + BoundsText(field) + " | " +
                    field.doc + " |\n";
        }
        text += "\n";
    }
    return text;
}

}  // namespace eng
