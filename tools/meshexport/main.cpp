#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "tools/meshexport/export_command.h"
#include "tools/meshexport/hebing_mesh.h"

int main(int argc, char** argv) {
    rr::ExportRequest request;
    // The project folder is the one the author works in.
    request.outputFile = rr::HebingMesh::kExportFile;

    CLI::App app{
        "Merges an object's meshes and those of its active descendants into one world-space mesh "
        "and writes it as Wavefront OBJ text.",
        "recoil-road-meshexport"};
    app.add_option("file", request.sceneFile, "Scene or template file")->required();
    app.add_option("object", request.objectPath,
                   "Template or scene object by name, then names below it joined by '/'")
        ->required();
    app.add_option("-o,--output", request.outputFile, "Output file, relative to the working directory")
        ->capture_default_str();
    app.add_option("--scale", request.scale, "Factor on every coordinate")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help exits with 0; every bad argument with 2, whatever CLI11's own code for it.
        return app.exit(error) == 0 ? 0 : 2;
    }

    const rr::ExportOutcome outcome = rr::ExportObject(request);
    (outcome.ok ? std::cout : std::cerr) << "recoil-road-meshexport: " << outcome.message << '\n';
    return outcome.ok ? 0 : 1;
}
