// Renders the game's icon from the tank art at each size given, as
// OUT_DIR/<size>x<size>/apps/NAME.png (the hicolor theme's layout). A build step; never installed.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "tools/iconrender/icon_image.h"
#include "tools/iconrender/tank_art.h"

namespace {

// Rendered at this multiple of the largest icon, then averaged down: smooth edges at every size.
constexpr int kSupersample = 2;
// Clear border around the tank, as a share of its longer side.
constexpr float kMargin = 0.04f;

}  // namespace

int main(int argc, char** argv) {
    std::string tankFile, outDir, name;
    std::vector<int> sizes;
    CLI::App app{"Renders the game's icon from its tank art."};
    app.add_option("tank-file", tankFile, "The game's tank.json")->required()->check(CLI::ExistingFile);
    app.add_option("out-dir", outDir, "Icon theme folder to write into")->required();
    app.add_option("name", name, "Icon name (file name without .png)")->required();
    app.add_option("sizes", sizes, "Icon sizes in pixels")->required()->check(CLI::Range(16, 1024));
    CLI11_PARSE(app, argc, argv);

    int largest = 0;
    for (int size : sizes) {
        largest = std::max(largest, size);
    }
    const auto art = rr::RenderTankArt(tankFile, largest * kSupersample * 3 / 2);
    if (!art) {
        return 1;
    }
    const eng::Image square = rr::SquareAround(*art, *rr::VisibleBounds(*art), kMargin);
    for (int size : sizes) {
        const std::filesystem::path folder =
            std::filesystem::path(outDir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !eng::WritePng((folder / (name + ".png")).string(), rr::ScaleDown(square, size))) {
            std::cerr << "iconrender: cannot write into " << folder.string() << '\n';
            return 1;
        }
    }
    return 0;
}
