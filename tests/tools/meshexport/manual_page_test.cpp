/*
 * Runs the tool with --help and checks that the options it lists are exactly those in the OPTIONS
 * section of the manual page.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "support/manual_page.h"

namespace {

TEST(MeshExportManualPage, NamesEveryOptionOfTheHelpAndNoOther) {
    const test::ManualPage page(RR_SOURCE_DIR "/dist/recoil-road-meshexport.1");
    ASSERT_FALSE(page.Empty());
    std::string help;
    FILE* tool = popen(RR_MESHEXPORT_BINARY " --help", "r");
    ASSERT_NE(tool, nullptr);
    std::array<char, 4096> buffer;
    for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), tool)) > 0;) {
        help.append(buffer.data(), got);
    }
    EXPECT_EQ(pclose(tool), 0) << help;
    const std::set<std::string> options = test::HelpOptions(help);
    // Proves that the help was parsed, since two empty sets would also compare equal below.
    ASSERT_TRUE(options.contains("--scale")) << help;
    EXPECT_EQ(page.Options("OPTIONS"), options);
}

}  // namespace
