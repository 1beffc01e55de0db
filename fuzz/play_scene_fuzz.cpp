// The game's own play scene with one of its files replaced by the input, played by the bot: a designer's
// edit gone wrong. The first byte chooses the file; the rest is its text. The scene is loaded, started
// and played for up to 20 s of game time (a run, and the collect after it).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "app/bot.h"
#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_run_manager.h"
#include "game/game_loaders.h"
#include "scene_mutator.h"

namespace {

// The first input byte picks an entry by remainder, so changing the order or the number of entries
// changes what stored inputs mean.
constexpr const char* kFiles[] = {"play.json", "tank.json",  "world.json",
                                  "ui.json",   "audio.json", "ads.json"};
constexpr int kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 20 * 60;

const std::string& AssetsFolder() {
    static const std::string folder = std::string(RR_SOURCE_DIR) + "/assets/";
    return folder;
}

// The untouched files, read once.
bool ReadAsset(const std::string& path, std::string& contents, std::string& problem) {
    // Lives as long as the process, since the entry point runs once per input. Failed reads are
    // not kept, so such a path is tried again.
    static std::map<std::string, std::string> cache;
    if (auto it = cache.find(path); it != cache.end()) {
        contents = it->second;
        return true;
    }
    if (!eng::SceneDocument::ReadFromDisk(path, contents, problem)) {
        return false;
    }
    cache[path] = contents;
    return true;
}

void Prepare() {
    // The initialiser of a static runs once, so later calls neither register the loaders again nor
    // set the sink and the store path anew.
    static const bool prepared = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
        rr::RegisterGameLoaders(eng::ComponentRegistry::Global());
        rr::MyDataManager::storePath =
            (std::filesystem::temp_directory_path() / "play_scene_fuzz_profile.db").string();
        return true;
    }();
    static_cast<void>(prepared);
}

}  // namespace

// Holds back the first byte, so an edit of the text keeps the chosen file, and counts it again in
// the returned size. Without a first byte, or without room for any text after it, the bytes go to
// libFuzzer's own mutation.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    if (size < 1 || maxSize < 2) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    return 1 + fuzz::MutateScene(data + 1, size - 1, maxSize - 1, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    Prepare();
    // Statics outlive the engine of one input; resetting these two keeps an earlier input from
    // affecting this run.
    rr::GameRunManager::STR_CannotStart.clear();
    rr::PlayDatas::N_nBDAddBullet = 0;
    // A first byte of 8 gives 8 % 6 = 2, which is world.json.
    const std::string replaced = AssetsFolder() + kFiles[data[0] % kFileCount];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto read = [&](const std::string& path, std::string& contents, std::string& problem) {
        // The match is on the exact path text, so a file is replaced only when it is asked for as
        // AssetsFolder() plus its name.
        if (path == replaced) {
            contents = text;
            return true;
        }
        return ReadAsset(path, contents, problem);
    };
    auto document = std::make_shared<const eng::SceneDocument>(
        eng::SceneDocument::Load(AssetsFolder() + "play.json", read));
    eng::Engine engine;
    // The engine and the bot are both seeded with the input's length, so a replayed input gets the
    // same seeds.
    engine.GetRandom().Seed(size);
    eng::SceneLoader().LoadInto(engine, document);
    rr::Bot::Hooks hooks;
    hooks.freeTapPoint = [] { return eng::Vec2(270, 300); };
    hooks.collect = [&engine] {
        // A button that is missing, hidden or not pressable gives false, so the bot learns whether
        // the click was delivered.
        return engine.Service<eng::UISystem>().Press("btnCollect") == eng::PressResult::Clicked;
    };
    rr::Bot bot(engine, size, 1, hooks);
    for (int frame = 0; frame < kFrames && !bot.Finished() && !engine.QuitRequested(); ++frame) {
        // The button and the bot act before the tick, so their effects are in place when the frame
        // runs. The result is ignored, as on many frames there may be nothing to press.
        engine.Service<eng::UISystem>().PressIfPressable("btnHourCollect");
        bot.Update();
        engine.Tick(kFrame);
    }
    return 0;
}
