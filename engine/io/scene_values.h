#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/io/field_reader.h"
#include "engine/io/scene_document.h"

namespace eng {

// The "values" sections of a document (tuning numbers, palettes, tables), read through FieldReader:
// `values.Object("Tank")->FloatList("lstUnlockMeters")`. A reader must not outlive this object.
class SceneValues {
  public:
    explicit SceneValues(std::shared_ptr<const SceneDocument> document, bool quiet = false);

    bool Has(std::string_view section) const;
    // The merged section; nothing, after one logged line naming the document, when no file defines it.
    std::optional<FieldReader> Object(std::string_view section) const;

  private:
    std::shared_ptr<const SceneDocument> document_;
    bool quiet_;
};

}  // namespace eng
