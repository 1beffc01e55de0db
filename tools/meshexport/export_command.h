#pragma once

#include <string>

namespace rr {

// What the meshexport command is asked to do.
struct ExportRequest {
    std::string sceneFile;   // a scene or template file
    std::string objectPath;  // a template or scene object by name, then names below it joined by '/'
    std::string outputFile;
    float scale = 1.0f;
};

struct ExportOutcome {
    bool ok = false;
    std::string message;  // what was written, or why nothing was
};

// Builds the object from the file, merges its meshes and those of its active descendants, and writes the
// merged mesh as OBJ text. Missing folders of the output file are created. Any problem with the input (a
// warning or error while reading the file, a number that is not finite, a bad index or texture coordinate
// count, nothing to export) fails the command with one message and leaves the output file untouched.
ExportOutcome ExportObject(const ExportRequest& request);

}  // namespace rr
