// Any bytes as a scene file: parsed, built into an engine (templates too) and run for two frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/io/template_library.h"
#include "engine/scene/engine.h"
#include "scene_mutator.h"

namespace {

// Includes name no real file: the input is the whole world.
bool NoFiles(const std::string&, std::string&, std::string& problem) {
    problem = "no files while fuzzing";
    return false;
}

// Holds the engine's loaders and none of the game's. It is built on first use and then shared by
// all inputs, as filling it does not depend on them.
const eng::ComponentRegistry& Registry() {
    static const eng::ComponentRegistry registry = [] {
        eng::ComponentRegistry r;
        eng::RegisterEngineLoaders(r);
        return r;
    }();
    return registry;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateScene(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    static_cast<void>(silenced);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Shared ownership lets the scene loader and the template library work from one parsed
    // document.
    auto document =
        std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Parse(text, "fuzz.json", NoFiles));
    eng::Engine engine;
    eng::SceneLoader loader(Registry());
    // Bounds what one input can build, so that a short text cannot make a single run very slow or
    // large.
    loader.SetNodeLimit(2000);
    loader.LoadInto(engine, document);
    const eng::TemplateLibrary templates(document, Registry(), &engine);
    for (const std::string& name : templates.Names()) {
        // A factory may return null, and that template is then skipped. Each copy that was built
        // becomes a root of the engine, so even templates the scene never uses take part in the
        // two ticks below.
        if (auto copy = templates.GetFactory(name)()) {
            engine.AddRoot(std::move(copy));
        }
    }
    engine.Tick(0.02);
    engine.Tick(0.02);
    return 0;
}
