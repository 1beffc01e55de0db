/*
 * Builds small folder trees under a temporary root and checks where FindDataFolder finds the game
 * data, or how it explains that it found none. Search supplies the names to look for and Facts the
 * surroundings, with a map standing for the environment, so a test controls every place in the
 * search. The order is the flag, the variable, the install location and then the note beside the
 * executable; a flag or variable that is given ends the search even when its folder has no data.
 * Tests change the tree between calls, so the order of their lines matters.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// An install tree (prefix/bin beside prefix/share/game), a source tree's assets, a folder without the
// marker and a plain file, all under one temporary root.
class DataFolderTest : public ::testing::Test {
  protected:
    // The install location is not made here, so a test has none until it calls Install. Folders
    // come before the files in them, because opening an output stream does not create missing
    // folders.
    DataFolderTest() {
        fs::create_directories(Bin());
        fs::create_directories(root.Path() / "src" / "assets");
        fs::create_directories(root.Path() / "empty");
        Touch(root.Path() / "src" / "assets" / "play.json");
        Touch(root.Path() / "file.txt");
    }

    fs::path Bin() const { return root.Path() / "prefix" / "bin"; }
    fs::path Installed() const { return root.Path() / "prefix" / "share" / "game"; }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    static void Touch(const fs::path& file) { std::ofstream(file) << "{}\n"; }
    void Install() {
        fs::create_directories(Installed());
        Touch(Installed() / "play.json");
    }
    // Opening the stream truncates the file, so each call replaces the previous note.
    void WriteNote(const std::string& text) { std::ofstream(Bin() / "note.txt") << text; }

    // The install location is relative to the executable's folder: prefix/bin/../share/game is
    // prefix/share/game, the same folder as Installed. An empty choice means that no flag was
    // given.
    static DataSearch Search(std::string chosen = {}) {
        return {std::move(chosen), "--data",   "GAME_DATA", fs::path("..") / "share" / "game",
                "note.txt",        "play.json"};
    }
    PlatformFacts Facts() const {
        PlatformFacts facts;
        // The lambda reads the fixture's map at the time of the call, so the facts see later
        // changes to it but must not outlive the fixture.
        facts.environment = [this](const std::string& name) -> std::optional<std::string> {
            const auto it = environment.find(name);
            // The found value is wrapped because nullopt and a plain string have no common type
            // for the conditional.
            return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        facts.executableFolder = Bin();
        return facts;
    }
    std::string In(const std::string& relative) const { return (root.Path() / relative).string(); }

    test::TempDir root;
    std::map<std::string, std::string> environment;
};

TEST_F(DataFolderTest, EachPlaceIsTakenInItsTurn) {
    Install();
    WriteNote(In("src/assets") + "\n");
    environment["GAME_DATA"] = In("src/assets");
    // The flag wins over the variable, the variable over the install location; a chosen folder without the
    // data is not passed over for the next place.
    EXPECT_EQ(FindDataFolder(Search(In("empty/..")), Facts()).folder, std::nullopt);
    // Until now the chosen folder, which is the root itself, had no marker, and the search failed
    // although every other place had data. With the marker there the same choice succeeds. The
    // result must have its ".." resolved, since paths compare element by element.
    Touch(root.Path() / "play.json");
    EXPECT_EQ(FindDataFolder(Search(In("empty/..")), Facts()).folder, root.Path());
    EXPECT_EQ(FindDataFolder(Search(), Facts()).folder, root.Path() / "src" / "assets");
    environment["GAME_DATA"] = "";  // set but empty counts as not set
    EXPECT_EQ(FindDataFolder(Search(), Facts()).folder, Installed());
    // With the variable empty and the install location gone, the note is the last place left.
    fs::remove_all(Installed());
    EXPECT_EQ(FindDataFolder(Search(), Facts()).folder, root.Path() / "src" / "assets");
}

TEST_F(DataFolderTest, TheBuildTreeNoteIsReadForgivingly) {
    struct Case {
        const char* name;
        std::string note;
        std::optional<fs::path> folder;
    };
    // Only the first line counts, with its trailing blanks and carriage return dropped. A relative
    // path starts at the executable's folder: from prefix/bin, ../../src/assets leads to
    // src/assets under the root. Nothing is installed and no variable is set, so a result can only
    // come from the note.
    const std::vector<Case> cases = {
        {"absolute path", In("src/assets"), root.Path() / "src" / "assets"},
        {"line ending and blanks", In("src/assets") + " \r\nmore\n", root.Path() / "src" / "assets"},
        {"relative to the executable's folder", "../../src/assets\n", root.Path() / "src" / "assets"},
        {"empty", "", std::nullopt},
        {"a folder without the marker", In("empty"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteNote(c.note);
        EXPECT_EQ(FindDataFolder(Search(), Facts()).folder, c.folder);
    }
}

TEST_F(DataFolderTest, AMissingFolderNamesEveryPlaceLookedInAndWhy) {
    struct Case {
        const char* name;
        std::string chosen, variable, note;
        std::vector<std::string> named;  // fragments of the one line, in order
        std::vector<std::string> absent;
    };
    // An empty chosen, variable or note means that the place is left unset, not that an empty
    // value is tried. The absent fragments show that a choice ends the search: later places were
    // not looked in, so the message must not name them.
    const std::vector<Case> cases = {
        {"nothing installed, not a build tree",
         "",
         "",
         "",
         {"no game data (a folder holding play.json)",
          In("prefix/share/game") + " (the install location): no such folder",
          "the build tree: none, no " + In("prefix/bin/note.txt"),
          "--data DIR or GAME_DATA names the folder"},
         {}},
        {"the build tree's folder lacks the marker",
         "",
         "",
         In("empty"),
         {"(the install location): no such folder", In("empty") + " (the build tree): no play.json in it"},
         {}},
        {"a chosen folder is the only place",
         In("missing"),
         In("src/assets"),
         In("src/assets"),
         {In("missing") + " (--data): no such folder"},
         {"install location", "build tree", "GAME_DATA", "names the folder"}},
        {"the variable's folder is a file",
         "",
         In("file.txt"),
         "",
         {In("file.txt") + " (GAME_DATA): not a folder"},
         {"install location", "build tree"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the variable and the note of the previous case are taken
        // away first. Removing a note that does not exist is no error.
        environment.clear();
        if (!c.variable.empty()) {
            environment["GAME_DATA"] = c.variable;
        }
        fs::remove(Bin() / "note.txt");
        if (!c.note.empty()) {
            WriteNote(c.note);
        }
        const DataFolder found = FindDataFolder(Search(c.chosen), Facts());
        EXPECT_FALSE(found.folder);
        EXPECT_EQ(found.problem.find('\n'), std::string::npos);
        size_t at = 0;
        for (const std::string& fragment : c.named) {
            // Each search starts where the last fragment was found, which checks the order. After
            // a miss the position is npos, so the fragments that follow fail as well; the first
            // failure is the one to read.
            at = found.problem.find(fragment, at);
            EXPECT_NE(at, std::string::npos) << "'" << fragment << "' in order in: " << found.problem;
        }
        for (const std::string& fragment : c.absent) {
            EXPECT_EQ(found.problem.find(fragment), std::string::npos) << found.problem;
        }
    }
}

TEST_F(DataFolderTest, WithoutTheExecutablesFolderOnlyAChoiceCanFindTheData) {
    PlatformFacts facts = Facts();
    // An empty path means that the folder is unknown. The install location and the note are both
    // found from it, so neither can be used, while an absolute chosen folder does not depend on
    // it.
    facts.executableFolder.clear();
    const DataFolder found = FindDataFolder(Search(), facts);
    EXPECT_FALSE(found.folder);
    EXPECT_NE(found.problem.find("the install location: the executable's folder is unknown"),
              std::string::npos);
    EXPECT_EQ(FindDataFolder(Search(In("src/assets")), facts).folder, root.Path() / "src" / "assets");
}

TEST(CurrentPlatformFacts, KnowTheExecutablesFolderAndTheEnvironment) {
    const PlatformFacts facts = CurrentPlatformFacts();
    EXPECT_TRUE(fs::is_directory(facts.executableFolder)) << facts.executableFolder;
    // The variable is set after the facts were taken, so the lookup has to ask the live
    // environment and not a copy. Once unset, it must give nullopt rather than an empty string.
    setenv("RR_DATA_FOLDER_TEST", "x", 1);
    EXPECT_EQ(facts.environment("RR_DATA_FOLDER_TEST"), "x");
    unsetenv("RR_DATA_FOLDER_TEST");
    EXPECT_EQ(facts.environment("RR_DATA_FOLDER_TEST"), std::nullopt);
}

}  // namespace
}  // namespace eng
