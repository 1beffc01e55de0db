// The syncer's requests and what it reports back: a sync that lands, one that cannot be done (the
// journal's name taken over by a link that leads nowhere it can open), and requests made while a sync
// runs, which one more sync serves.
#include "engine/save/journal_syncer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "save_test_folder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(JournalSyncerTest, ReportsEachRequestLandedInOrder) {
    SaveTestFolder folder;
    std::ofstream(folder / "p.db-wal") << "frames";
    JournalSyncer syncer(folder / "p.db");
    uint64_t last = 0;
    for (int i = 1; i <= 5; ++i) {
        last = syncer.Request();
        EXPECT_EQ(last, static_cast<uint64_t>(i));
    }
    syncer.WaitFor(last);
    const JournalSyncer::Progress progress = syncer.TakeProgress();
    EXPECT_EQ(progress.settled, last);
    EXPECT_TRUE(progress.failures.empty());
    syncer.WaitForFold(last);
}

TEST(JournalSyncerTest, AJournalThatCannotBeSyncedFailsTheRequestsItCovers) {
    SaveTestFolder folder;
    fs::create_symlink("p.db-wal", folder / "p.db-wal");  // a loop: it cannot be opened
    JournalSyncer syncer(folder / "p.db");
    const uint64_t first = syncer.Request();
    syncer.WaitFor(first);
    JournalSyncer::Progress progress = syncer.TakeProgress();
    ASSERT_EQ(progress.failures.size(), 1u);
    EXPECT_EQ(progress.failures[0].after, 0u);
    EXPECT_EQ(progress.failures[0].upTo, first);
    EXPECT_NE(progress.failures[0].error.find("cannot open " + (folder / "p.db-wal").string()),
              std::string::npos)
        << progress.failures[0].error;
    EXPECT_TRUE(syncer.TakeProgress().failures.empty()) << "a failure is taken once";

    fs::remove(folder / "p.db-wal");
    std::ofstream(folder / "p.db-wal") << "frames";
    const uint64_t second = syncer.Request();
    syncer.WaitFor(second);
    progress = syncer.TakeProgress();
    EXPECT_EQ(progress.settled, second);
    EXPECT_TRUE(progress.failures.empty());
}

TEST(JournalSyncerTest, AJournalRemovedByTheLastConnectionHasNothingLeftToSync) {
    SaveTestFolder folder;
    JournalSyncer syncer(folder / "p.db");
    const uint64_t request = syncer.Request();
    syncer.WaitFor(request);
    EXPECT_TRUE(syncer.TakeProgress().failures.empty());
}

}  // namespace
}  // namespace eng
