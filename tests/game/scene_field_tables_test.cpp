#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_field_tables.h"
#include "game/game_loaders.h"

namespace rr {
namespace {

constexpr std::string_view kBegin = "<!-- field tables: made from the components' SceneFields() -->\n";
constexpr std::string_view kEnd = "<!-- end of field tables -->\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The doc's field tables are the components' field lists: a field added, renamed or given other bounds
// in one place and not the other fails here, naming the first line that differs and the whole expected
// block to paste between the markers.
TEST(SceneFieldTablesTest, TheFormatDocListsEveryDeclaredField) {
    std::ifstream file(std::string(RR_SOURCE_DIR) + "/docs/scene-format.md");
    ASSERT_TRUE(file) << "docs/scene-format.md not found";
    const std::string doc((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t begin = doc.find(kBegin);
    const size_t end = doc.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << "docs/scene-format.md lacks the line " << kBegin;
    ASSERT_NE(end, std::string::npos) << "docs/scene-format.md lacks the line " << kEnd;
    const std::string written = doc.substr(begin + kBegin.size(), end - begin - kBegin.size());

    eng::ComponentRegistry registry;
    eng::RegisterEngineLoaders(registry);
    RegisterGameLoaders(registry);
    const std::string expected = "\n" + eng::SceneFieldTables(registry);

    const std::vector<std::string> want = Lines(expected);
    const std::vector<std::string> have = Lines(written);
    for (size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        const std::string wanted = i < want.size() ? want[i] : "(nothing)";
        const std::string had = i < have.size() ? have[i] : "(nothing)";
        ASSERT_EQ(had, wanted)
            << "docs/scene-format.md's field tables differ from the declarations at table line " << i + 1
            << "; the tables should read:\n"
            << expected;
    }
}

}  // namespace
}  // namespace rr
