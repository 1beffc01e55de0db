// PNG files read back as they were written; anything else reads as nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

TEST(PngFile, ReadsBackEveryPixelAndItsAlpha) {
    const test::TempDir dir;
    Image image{3, 2, {}};
    // The 24 bytes run from 0 to 23 * 11 = 253 without wrapping, so all differ and a swapped
    // channel, pixel or row would show. The alpha values differ too.
    for (int i = 0; i < 3 * 2 * 4; ++i) {
        image.rgba.push_back(static_cast<uint8_t>(i * 11));
    }
    const std::string path = (dir.Path() / "three-by-two.png").string();
    ASSERT_TRUE(WritePng(path, image));
    const std::optional<Image> read = ReadPng(path);
    // Stops the test here if nothing was read, since the optional is dereferenced below.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgba, image.rgba);
}

TEST(PngFile, AMissingOrForeignFileReadsAsNothing) {
    const test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(dir.Path() / "text.png") << "not a picture";
    for (const char* name : {"missing.png", "text.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ReadPng((dir.Path() / name).string()));
    }
}

}  // namespace
}  // namespace eng
