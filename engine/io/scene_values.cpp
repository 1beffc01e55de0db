/*
 * Looks up a merged value section by name and wraps it in a FieldReader. A null document is
 * allowed and behaves like one without sections.
 */
#include "engine/io/scene_values.h"

#include "engine/core/log.h"
#include "engine/io/json_text.h"

namespace eng {

SceneValues::SceneValues(std::shared_ptr<const SceneDocument> document, bool quiet)
    : document_(std::move(document)), quiet_(quiet) {}

bool SceneValues::Has(std::string_view section) const {
    return document_ && document_->Values(section);
}

std::optional<FieldReader> SceneValues::Object(std::string_view section) const {
    const ValueSection* values = document_ ? document_->Values(section) : nullptr;
    if (!values) {
        if (!quiet_) {
            Log::Warning((document_ ? document_->File() : std::string("(no scene)")) + ": " +
                         JsonPointerChild("/values", section) + ": missing section");
        }
        return std::nullopt;
    }
    FieldReader reader(values->object, values->file, values->path, quiet_);
    // Keys of a merged section can come from different files, while values->file names just the
    // last; this map lets messages name the right one.
    reader.SetKeyFiles(values->keyFiles);
    return reader;
}

}  // namespace eng
