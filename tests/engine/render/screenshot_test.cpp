/*
 * Saves screenshots and checks the PNG header on disk, then the two failures, a path that cannot
 * be written and a renderer that was never opened, each of which must return false and log one
 * line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// Joins four bytes, highest first, as PNG stores its integers: 0, 0, 0, 90 gives 90. The caller
// makes sure that at + 3 is inside the buffer.
uint32_t BigEndian(const std::vector<unsigned char>& bytes, size_t at) {
    return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

TEST(ScreenshotTest, WritesAPngOfTheWholeOutput) {
    Engine engine;
    auto& render = engine.Service<RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(90, 160));
    render.SetClearColor({0, 1, 0, 1});
    engine.Tick(1.0 / 60);
    std::string path = ::testing::TempDir() + "render_screenshot_test.png";
    ASSERT_TRUE(render.SaveScreenshot(path));

    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, so the fixed offsets below
    // stay in range.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(bytes, 16), 90u);
    EXPECT_EQ(BigEndian(bytes, 20), 160u);
    std::remove(path.c_str());
}

TEST(ScreenshotTest, AnUnwritablePathIsOneLogLine) {
    Engine engine;
    auto& render = engine.Service<RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(90, 160));
    engine.Tick(1.0 / 60);
    // Starts after the setup, so only lines from the save are counted.
    LogCapture log;
    EXPECT_FALSE(render.SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_EQ(log.Count("/nonexistent-dir/shot.png"), 1);
}

TEST(ScreenshotTest, WithoutATargetNothingIsWritten) {
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(engine.Service<RenderSystem>().SaveScreenshot(::testing::TempDir() + "never.png"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace eng
