/*
 * Exercises the account file on a real disk. One OnlineCredentials changes the file through
 * SetAccount and AddTicket, then a second object on the same path calls Load, so what it reports
 * comes from the file and not from the writer's memory. The account has to be set before its
 * tickets are added, because setting one drops the tickets held.
 */
#include "sdk/leaderboard/online_credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

// A file that is missing and one that is empty both read as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// gtest builds a new fixture for each test, so no test sees an account file written by another.
class OnlineCredentialsTest : public ::testing::Test {
  protected:
    std::string Path() const { return (dir_.Path() / "online-account.json").string(); }
    test::TempDir dir_;
};

TEST_F(OnlineCredentialsTest, AnAccountIsKeptForTheOwnerOnlyAndReadBack) {
    {
        // A file left with wider rights by someone else keeps none of them once written.
        std::ofstream(Path()) << "{}";
        // Set explicitly, since the mode of a newly created file depends on the process's umask.
        chmod(Path().c_str(), 0644);
    }
    sdk::OnlineCredentials written(Path());
    std::string problem;
    ASSERT_TRUE(written.SetAccount("id1", "secret1", problem)) << problem;
    ASSERT_TRUE(written.AddTicket(42, "t42", problem)) << problem;
    struct stat info {};
    ASSERT_EQ(stat(Path().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds. 0600 leaves read and write to the
    // owner and nothing to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The temporary file must not outlast the write, or a second copy of the secret would stay on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(Path() + ".new"));

    sdk::OnlineCredentials read(Path());
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.AccountId(), "id1");
    EXPECT_EQ(read.Authorization(), "Bearer id1.secret1");
    EXPECT_EQ(read.TicketFor(42), "t42");
    EXPECT_FALSE(read.TicketFor(43));
}

TEST_F(OnlineCredentialsTest, AFileThatIsNotCredentialsMeansNoAccountAndIsLeftAlone) {
    for (const char* text :
         {"", "not json", "[]", R"({"id":"x"})", R"({"id":1,"secret":"s"})", R"({"id":"","secret":"s"})"}) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before Load reads it.
        std::ofstream(Path(), std::ios::trunc) << text;
        sdk::OnlineCredentials credentials(Path());
        EXPECT_FALSE(credentials.Load()) << text;
        EXPECT_FALSE(credentials.HasAccount()) << text;
        EXPECT_EQ(credentials.Authorization(), "") << text;
        EXPECT_EQ(Read(Path()), text);
    }
    sdk::OnlineCredentials missing((dir_.Path() / "none.json").string());
    EXPECT_FALSE(missing.Load());
}

TEST_F(OnlineCredentialsTest, AWriteCutShortLeavesTheOldFile) {
    sdk::OnlineCredentials credentials(Path());
    std::string problem;
    ASSERT_TRUE(credentials.SetAccount("id1", "secret1", problem));
    // What a kill between the temporary file's write and the rename leaves.
    std::ofstream(Path() + ".new") << R"({"id":"half)";
    // Load goes by the main file alone; the half-written neighbour is not valid JSON and could
    // give no account.
    sdk::OnlineCredentials after(Path());
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(after.AccountId(), "id1");
}

TEST_F(OnlineCredentialsTest, AFolderThatCannotBeWrittenIsReportedAndTheAccountStillServes) {
    sdk::OnlineCredentials credentials((dir_.Path() / "no-such-folder" / "a.json").string());
    std::string problem;
    // The parent folder does not exist, so the write fails and the reason lands in problem. The
    // account is still taken into memory, which is why Authorization works on this object.
    EXPECT_FALSE(credentials.SetAccount("id1", "secret1", problem));
    EXPECT_NE(problem.find("cannot be made"), std::string::npos) << problem;
    EXPECT_EQ(credentials.Authorization(), "Bearer id1.secret1");
}

// Seeds 1 to 32 fill the store. Adding 33 pushes out the oldest, 1, and leaves 2 to 33. Adding 2
// again replaces its ticket, and 3 is still there, so the repeat cost no other seed its place.
TEST_F(OnlineCredentialsTest, TheLast32TicketsAreKeptAndANewAccountDropsThem) {
    sdk::OnlineCredentials credentials(Path());
    std::string problem;
    ASSERT_TRUE(credentials.SetAccount("id1", "secret1", problem));
    for (uint64_t seed = 1; seed <= sdk::OnlineCredentials::kKeptTickets; ++seed) {
        ASSERT_TRUE(credentials.AddTicket(seed, "t" + std::to_string(seed), problem));
    }
    sdk::OnlineCredentials full(Path());
    ASSERT_TRUE(full.Load());
    EXPECT_EQ(full.TicketFor(1), "t1");
    EXPECT_EQ(full.TicketFor(32), "t32");
    ASSERT_TRUE(credentials.AddTicket(33, "t33", problem));
    ASSERT_TRUE(credentials.AddTicket(2, "t2-again", problem));  // a seed taken again: its newest ticket
    sdk::OnlineCredentials after(Path());
    ASSERT_TRUE(after.Load());
    EXPECT_FALSE(after.TicketFor(1));
    EXPECT_EQ(after.TicketFor(2), "t2-again");
    EXPECT_EQ(after.TicketFor(3), "t3");
    EXPECT_EQ(after.TicketFor(33), "t33");
    // Tickets belong to the account they were added under, so 33, found a moment ago, is gone once
    // id2 is set.
    ASSERT_TRUE(credentials.SetAccount("id2", "secret2", problem));
    EXPECT_FALSE(credentials.TicketFor(33));
}

}  // namespace
