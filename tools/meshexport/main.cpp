/*
 * Command-line front end: it fills an export request from the arguments, runs the export and turns
 * the outcome into one message and an exit code. Success goes to standard output, failures to
 * standard error.
 */
#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <string>

#include "tools/meshexport/export_command.h"
#include "tools/meshexport/hebing_mesh.h"

namespace {

constexpr int kInputError = 1;
constexpr int kUsageError = 2;

// An empty result accepts the value. The isfinite test is needed because text such as "inf" or
// "nan" can convert to a float without an error.
const CLI::Validator kFiniteNumber(
    [](std::string& text) -> std::string {
        float value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) {
            return "must be a finite number, not \"" + text + "\"";
        }
        return "";
    },
    "FINITE");

}  // namespace

int main(int argc, char** argv) {
    rr::ExportRequest request;
    // Set before the option is declared, so that the help text captures it as the default.
    request.outputFile = rr::HebingMesh::kExportFile;

    CLI::App app{
        "Merges an object's meshes and those of its active descendants into one world-space mesh "
        "and writes it as Wavefront OBJ text."};
    app.set_version_flag("--version", "recoil-road-meshexport " RR_VERSION, "Print the version and exit");
    app.add_option("file", request.sceneFile, "Scene or template file")->required();
    app.add_option("object", request.objectPath,
                   "Template or scene object by name, then names below it joined by '/'")
        ->required();
    app.add_option("-o,--output", request.outputFile, "Output file, relative to the working directory")
        ->capture_default_str();
    app.add_option("--scale", request.scale, "Factor on every coordinate")
        ->capture_default_str()
        ->check(kFiniteNumber);
    try {
        // Success derives from ParseError in CLI11, so its handler has to come first or --help and
        // --version would end as usage errors.
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return app.exit(done);  // --help
    } catch (const CLI::ParseError& error) {
        std::cerr << "meshexport: " << error.what() << " (see --help)\n";
        // Returned in place of the library's own error codes, so scripts can tell bad arguments
        // (2) from a failed export (1).
        return kUsageError;
    }

    const rr::ExportOutcome outcome = rr::ExportObject(request);
    (outcome.ok ? std::cout : std::cerr) << "meshexport: " << outcome.message << '\n';
    return outcome.ok ? 0 : kInputError;
}
