// The name a damaged store is set aside under: never one that a file set aside before, or any of its side
// files, already has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/save/damaged_file.h"
#include "save_test_folder.h"

namespace eng {
namespace {

TEST(DamagedFileNamesTest, TheFirstNameNothingSetAsideBeforeHoldsIsTakenWithTheSideFiles) {
    // The suffix expected from the time given below: 06:30:00.5 becomes 063000, with the half
    // second dropped.
    const std::string stamp = ".damaged-20270104-063000";
    // A name is passed over when the file itself or its -wal, -shm or -journal companion exists.
    // Numbering starts at 2, so in the last case the plain name is taken by a file, -2 by a lone
    // log, and -3 is chosen.
    const struct {
        const char* what;
        std::vector<std::string> before;  // names already in the folder
        std::string chosen;
    } cases[] = {
        {"nothing set aside yet", {}, "profile.db" + stamp},
        {"one set aside", {"profile.db" + stamp}, "profile.db" + stamp + "-2"},
        {"only its log left", {"profile.db" + stamp + "-wal"}, "profile.db" + stamp + "-2"},
        {"only its index left", {"profile.db" + stamp + "-shm"}, "profile.db" + stamp + "-2"},
        {"only its journal left", {"profile.db" + stamp + "-journal"}, "profile.db" + stamp + "-2"},
        {"two set aside",
         {"profile.db" + stamp, "profile.db" + stamp + "-2-wal"},
         "profile.db" + stamp + "-3"},
    };
    LocalDateTime now;
    ASSERT_TRUE(LocalDateTime::FromIso("2027-01-04T06:30:00.5", now));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so names from one case cannot block names in the next.
        SaveTestFolder folder;
        for (const std::string& name : c.before) {
            WriteBytes(folder / name, "earlier");
        }
        WriteBytes(folder / "profile.db", "damaged");
        WriteBytes(folder / "profile.db-wal", "log");
        std::string error;
        const std::filesystem::path target = SetAsideDamagedFile(folder / "profile.db", now, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(target, folder / c.chosen);
        EXPECT_EQ(ReadBytes(folder / c.chosen), "damaged");
        // The log has to move under the same new name, because SQLite finds it by adding -wal to
        // the name of the database.
        EXPECT_EQ(ReadBytes(folder / (c.chosen + "-wal")), "log");
        EXPECT_FALSE(std::filesystem::exists(folder / "profile.db"));
        EXPECT_FALSE(std::filesystem::exists(folder / "profile.db-wal"));
        // The content shows that the files set aside earlier were not overwritten.
        for (const std::string& name : c.before) {
            EXPECT_EQ(ReadBytes(folder / name), "earlier") << name;
        }
    }
}

}  // namespace
}  // namespace eng
