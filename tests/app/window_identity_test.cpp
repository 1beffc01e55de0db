// The window's icon comes from the installed icon theme beside the executable's prefix, else from the
// build tree's rendering; never from elsewhere.
#include <gtest/gtest.h>

#include <fstream>

#include "app/window_identity.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The path below a theme's root, shared by both places: share/icons/hicolor in the prefix and
// dist/icons beside the executable.
const fs::path kIcon = fs::path("64x64") / "apps" / "io.github.recoilroad.RecoilRoad.png";

// Opening a stream creates no folders, so they are made first. The temporary stream closes at the
// end of its statement, so the file is there on return.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "png";
}

TEST(WindowIconFile, TheInstalledThemeComesFirstThenTheBuildTree) {
    const test::TempDir dir;
    const fs::path bin = dir.Path() / "prefix" / "games";
    fs::create_directories(bin);
    const fs::path installed = dir.Path() / "prefix" / "share" / "icons" / "hicolor" / kIcon;
    const fs::path built = bin / "dist" / "icons" / kIcon;

    // Three states in order: no icon, the built one alone, then both, where the installed one must
    // win.
    EXPECT_EQ(rr::WindowIconFile(bin), fs::path());
    Touch(built);
    EXPECT_EQ(rr::WindowIconFile(bin), built);
    Touch(installed);
    EXPECT_EQ(rr::WindowIconFile(bin), installed);
}

TEST(WindowIconFile, AFolderInPlaceOfTheIconOrNoExecutableFolderGivesNone) {
    const test::TempDir dir;
    // create_directories makes the last part a folder too, so the icon's own name exists but is no
    // file.
    fs::create_directories(dir.Path() / "bin" / "dist" / "icons" / kIcon);
    EXPECT_EQ(rr::WindowIconFile(dir.Path() / "bin"), fs::path());
    EXPECT_EQ(rr::WindowIconFile(fs::path()), fs::path());
}

}  // namespace
