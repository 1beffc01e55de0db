/*
 * Hands out factories that build a fresh, detached tree from a named template on each call.
 * Building happens in the factory, not in the library, so a factory carries all it needs with it.
 */
#include "engine/io/template_library.h"

#include <limits>

#include "engine/io/node_builder.h"

namespace eng {

TemplateLibrary::TemplateLibrary(std::shared_ptr<const SceneDocument> document,
                                 const ComponentRegistry& registry, Engine* engine)
    : document_(std::move(document)), registry_(registry), engine_(engine) {}

bool TemplateLibrary::Has(std::string_view name) const {
    return document_ && document_->Template(name);
}

std::vector<std::string> TemplateLibrary::Names() const {
    return document_ ? document_->TemplateNames() : std::vector<std::string>{};
}

TemplateLibrary::Factory TemplateLibrary::GetFactory(std::string_view name) const {
    // An unknown name or a null document is settled here with an empty factory, before any build
    // is tried.
    if (!Has(name)) {
        return {};
    }
    // A pool builds the same template many times: its problems are worth one report, not one per copy.
    auto reported = std::make_shared<bool>(false);
    // The document is held by shared ownership and outlives the library if need be; the registry
    // and engine are plain pointers and must outlive the factory. Copies of a factory share
    // `reported`.
    return [document = document_, registry = &registry_, engine = engine_, name = std::string(name),
            reported]() -> std::unique_ptr<Node> {
        // Read before it is set: the first call reports, the second and later ones are quiet.
        const bool quiet = *reported;
        *reported = true;
        LoadContext context(engine, document, registry);
        context.SetQuiet(quiet);
        NodeBuilder builder(*registry, context, document.get(), NodeBuilder::kDefaultNodeLimit, quiet);
        builder.AddTemplate(name);
        builder.Step(std::numeric_limits<size_t>::max());
        if (builder.Roots().empty()) {
            return nullptr;
        }
        std::unique_ptr<Node> root = std::move(builder.Roots().front());
        context.ResolveAll(*root);
        return root;
    };
}

}  // namespace eng
