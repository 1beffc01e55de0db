/*
 * Runs the built tool as a child process and checks its exit code and standard error for good
 * input, bad input and bad arguments. A table supplies the argument strings; RunTool turns each
 * into a shell command and returns a ToolRun, which the loop compares with the expected code and
 * message. Files go to a temporary folder named after the process id and removed at the end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::vector<std::string> errLines;
};

// Runs the built meshexport with `args` (shell words), capturing its standard error.
ToolRun RunTool(const std::string& args, const std::filesystem::path& folder) {
    const std::filesystem::path err = folder / "stderr.txt";
    const std::string command =
        std::string(RR_MESHEXPORT_BINARY) + " " + args + " 2>" + err.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    ToolRun run;
    // A tool ended by a signal has no exit code, so it gives -1, which no case expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    for (std::string line; std::getline(in, line);) {
        // A successful export logs this line; dropping it lets success mean no lines at all.
        if (line != "[info] Savefile") {
            run.errLines.push_back(line);
        }
    }
    return run;
}

TEST(MeshexportTool, ExitCodesAndOneMessage) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("meshexport_tool_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string sample = RR_SOURCE_DIR "/tests/tools/meshexport/sample_pieces.json";
    const std::string out = (folder / "piece.obj").string();
    // Three vertices allow indices 0 to 2, so the 3 in this list is out of range.
    std::ofstream(folder / "broken.json")
        << R"({"templates": {"Ramp": {"name": "Ramp", "components": [)"
        << R"({"type": "SpriteRenderer", "vertices": [[0, 0], [1, 0], [1, 1]],)"
        << R"( "triangles": [0, 1, 3]}]}}})";
    // Code 1 is for input that cannot be exported, 2 for rejected arguments. 1e39 is refused
    // because it exceeds the largest float, about 3.4e38.
    const struct {
        std::string args;
        int exitCode;
        std::string message;
    } cases[] = {
        {sample + " Ramp -o " + out, 0, ""},
        {sample + " Ramp -o " + out + " --scale 2.5", 0, ""},
        {(folder / "broken.json").string() + " Ramp -o " + out, 1,
         "triangles: must be vertex indices in threes"},
        {sample + " Nope -o " + out, 1, "no object \"Nope\""},
        {sample + " Ramp -o " + out + " --scale abc", 2, "--scale: must be a finite number, not \"abc\""},
        {sample + " Ramp -o " + out + " --scale nan", 2, "--scale: must be a finite number, not \"nan\""},
        {sample + " Ramp -o " + out + " --scale 1e39", 2, "--scale: must be a finite number, not \"1e39\""},
        {sample, 2, "object is required"},
        {sample + " Ramp --colour red", 2, "--colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = RunTool(c.args, folder);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.exitCode == 0) {
            EXPECT_TRUE(run.errLines.empty());
        } else {
            // Ends the test when there is no line, since the checks below read the first.
            ASSERT_EQ(run.errLines.size(), 1u);
            EXPECT_EQ(run.errLines[0].rfind("meshexport: ", 0), 0u) << run.errLines[0];
            EXPECT_NE(run.errLines[0].find(c.message), std::string::npos) << run.errLines[0];
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
