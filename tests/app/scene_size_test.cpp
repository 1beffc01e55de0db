// Scenes that ask for more memory than any screen needs: a play scene of 63 MB of empty objects, an
// effect of a hundred million particles, bursts, trails, texts and sounds of absurd sizes. Each gives
// one message naming its file and field, and the game plays or stops in well under 512 MiB of address
// space (the game itself takes about 400).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The shift gives 536870912 bytes, the limit set on the game's process when it is launched.
constexpr uint64_t kAddressSpace = uint64_t{512} << 20;

// One case: a file of the assets, the change that makes it oversized, and what the game has to
// answer. An exit code of 0 means the game reports the value and plays on, 2 that it refuses the
// scene.
struct OversizedScene {
    const char* name;
    const char* file;  // in the copied assets folder
    // Takes the whole text of the file and returns the whole text that replaces it.
    std::function<std::string(const std::string& text)> edit;
    const char* message;
    int exitCode;
};

class SceneSizeTest : public ::testing::TestWithParam<OversizedScene> {};

TEST_P(SceneSizeTest, OneMessageAndABoundedFootprint) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The skip returns from the test at once, so the rest is still compiled in a sanitizer build
    // but not run.
    GTEST_SKIP() << "a sanitizer reserves more address space than the bound";
#endif
    test::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // The edit is made in a copy, so the assets in the source tree stay as they are for the other
    // tests.
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
    const fs::path file = data / GetParam().file;
    std::ifstream in(file);
    // The file has to be read to its end before the next statement, which truncates it on opening.
    // The temporary stream there is flushed and closed when its statement ends, so the game
    // launched below finds the complete new text.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(file) << GetParam().edit(text);

    test::GameLaunch launch;
    // The frame count ends the cases in which the game plays on.
    launch.args = {"--headless", "--quiet",     "--frames",  "120",
                   "--data",     data.string(), "--profile", (dir.Path() / "p.db").string()};
    launch.addressSpaceLimit = kAddressSpace;
    const test::GameResult run = test::RunGame(launch);
    // Without a normal exit there is no exit code to compare, so the test stops here and shows the
    // output.
    ASSERT_TRUE(run.exited) << "ended by a signal (out of memory?)\n" << run.Describe();
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.Describe();
    // Exactly one line must match: silence fails the case, and so does a message repeated for each
    // frame or each use of the value.
    EXPECT_EQ(run.ErrLines(GetParam().message).size(), 1u) << run.Describe();
}

// A play scene of 63 MB (inside the 64 MiB a file may have) that is nothing but empty objects.
std::string EmptyObjects(const std::string&) {
    // The given text is ignored. The opening is 15 bytes with one object in it, so each further
    // object is a plain 3 bytes: 22020091 of them bring the text to 66060288 bytes, and the
    // closing brackets to 66060290, still below the 67108864 of 64 MiB.
    std::string text = "{\"objects\": [{}";
    while (text.size() < 63 * 1024 * 1024) {
        text += ",{}";
    }
    return text + "]}";
}

// The scene with one value set through its JSON pointer.
std::function<std::string(const std::string&)> Set(const char* pointer, nlohmann::ordered_json value) {
    // Both captures are copies because the function is called long after Set has returned; the
    // pointer itself stays valid since the callers pass string literals.
    return [pointer, value](const std::string& text) {
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(text);
        // The ordered type keeps the keys in the order of the file. Indexing by pointer creates a
        // missing last key instead of throwing, so a path has to match the scene exactly to change
        // an existing field.
        scene[nlohmann::ordered_json::json_pointer(pointer)] = value;
        return scene.dump();
    };
}

// Only the first case breaks the scene as a whole; the others put a single field out of its range.
// Some lie just past the bound, as 10001 particles against 10000 or 1001 bytes against 1000, and
// pin the bound itself; the huge ones show that nothing is allocated from the value first.
std::vector<OversizedScene> OversizedScenes() {
    return {
        {"PlaySceneOfEmptyObjects", "play.json", EmptyObjects,
         "play.json: too large: the scene's files hold more than 500000 values together", 2},
        {"HundredMillionParticles", "tank.json",
         Set("/templates/Tank1BoomEFX/children/0/components/0/maxParticles", 100000000),
         "components/0/maxParticles: must lie within 1..10000, found 100000000", 0},
        {"ParticlesJustPastTheBound", "tank.json",
         Set("/templates/Tank1BoomEFX/children/0/components/0/maxParticles", 10001),
         "components/0/maxParticles: must lie within 1..10000, found 10001", 0},
        {"BurstOfIntMax", "tank.json",
         Set("/templates/Tank1BoomEFX/children/0/components/0/bursts/0/count", 2147483647),
         "bursts/0/count: must lie within 0..10000, found 2147483647", 0},
        {"ParticlesLivingAnHour", "tank.json",
         Set("/templates/Tank1BoomEFX/children/0/components/0/startLifetime", 3600),
         "components/0/startLifetime: must lie within 0..60, found 3600", 0},
        {"EmissionOfAMillionASecond", "tank.json",
         Set("/templates/Tank1BoomEFX/children/0/components/0/rateOverTime", 1e6),
         "components/0/rateOverTime: must lie within 0..10000, found 1000000", 0},
        {"EffectOf1e30Seconds", "tank.json",
         Set("/templates/Tank1BoomEFX/children/0/components/0/duration", 1e30),
         "components/0/duration: must lie within 0..3600, found 1e+30", 0},
        {"TrailOfADay", "tank.json", Set("/objects/1/children/2/components/0/time", 86400),
         "/objects/1/children/2/components/0/time: must lie within 0..60, found 86400", 0},
        {"LabelOfAMegabyte", "ui.json",
         Set("/objects/0/children/0/children/0/components/0/text", std::string(1 << 20, 'W')),
         "/objects/0/children/0/children/0/components/0/text: must be at most 1000 bytes long, found 1048576",
         0},
        {"LabelFontOf1e9", "ui.json", Set("/objects/0/children/0/children/0/components/0/fontSize", 1e9),
         "components/0/fontSize: must lie within 0.001..1000, found 1e+09", 0},
        {"DistanceMarkTextOf1001Bytes", "world.json",
         Set("/templates/ShowMeter/children/1/components/0/text", std::string(1001, '8')),
         "components/0/text: must be at most 1000 bytes long, found 1001", 0},
        {"DistanceMarkTextSizeOf1e9", "world.json",
         Set("/templates/ShowMeter/children/1/components/0/size", 1e9),
         "components/0/size: must lie within 0.001..1000, found 1e+09", 0},
        {"SoundHeardAcrossTheWorld", "audio.json",
         Set("/templates/Audio_Boom1/components/0/maxDistance", 1e30),
         "components/0/maxDistance: must lie within 0..100000, found 1e+30", 0},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be shown as raw bytes.
void PrintTo(const OversizedScene& scene, std::ostream* out) {
    *out << scene.name;
}

// The case names become the ends of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, SceneSizeTest, ::testing::ValuesIn(OversizedScenes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
