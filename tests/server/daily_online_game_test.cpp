// The daily road online, the whole way with the built game and a real server: a run posted from the
// daily road is ranked on the day's road board, a second player's daily road shows the first player's run
// as the leader's ghost, and the day's rank the server gives is on the menu's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/image.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/store_kind.h"

namespace {

using nlohmann::json;

constexpr int kShots = 16;

struct Played {
    int exitCode = -1;
    std::string err;
};

// A headless daily run on `server`, all eight shells `gap` seconds apart, collected; then kShots
// screenshots of the menu half a second apart, menu-1.png on, while the day's rank comes.
Played PlayDailyOnline(const test::TempDir& dir, const std::string& name, int port, const std::string& gap,
                       bool shots) {
    const auto folder = dir.Path() / name;
    std::filesystem::create_directories(folder);
    {
        std::ofstream script(folder / "script.txt");
        script << "wait 1\nclick btnDaily\nuntil daily_road 5\nwait 0.5\n";
        for (int tap = 0; tap < 8; ++tap) {
            script << "tap\nwait " << gap << "\n";
        }
        script << "until run_over 60\nwait 1\npress btnCollect\nuntil collect 5\n";
        for (int shot = 1; shots && shot <= kShots; ++shot) {
            script << "wait 0.5\nscreenshot " << (folder / ("menu-" + std::to_string(shot) + ".png")).string()
                   << "\n";
        }
        script << "quit\n";
    }
    const std::string command =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + RR_GAME_BINARY +
        " --headless --render --seed 3 --server http://127.0.0.1:" + std::to_string(port) + " --profile " +
        (folder / "p.db").string() + " --script " + (folder / "script.txt").string() + " 2> " +
        (folder / "err.txt").string();
    Played played;
    played.exitCode = std::system(command.c_str());
    std::ifstream err(folder / "err.txt");
    played.err.assign(std::istreambuf_iterator<char>(err), {});
    return played;
}

TEST(DailyOnlineGameTest, TheDaysRunsAreRankedTheLeaderIsAGhostAndTheRankIsOnTheMenu) {
    test::TempDir dir;
    test::ServerProcess server(test::FreshStore(test::StoreKind::Sqlite, dir),
                               (dir.Path() / "server.log").string());
    const Played first = PlayDailyOnline(dir, "first", server.Port(), "0.4", false);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_NE(first.err.find("daily road: today's rank 1 (57 m)"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("leader's ghost"), std::string::npos) << "nobody led before the first";

    // A shorter run by another player: second, behind the first player's run, which it had as its ghost.
    const Played second = PlayDailyOnline(dir, "second", server.Port(), "0.1", true);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("daily road: the leader's ghost (57 m) runs beside the tank"),
              std::string::npos)
        << second.err;
    ASSERT_NE(second.err.find("daily road: today's rank 2 (37 m)"), std::string::npos) << second.err;
    test::ApiClient reader(server.Port());
    auto board = reader.Call("GET", "/v1/boards/road");
    ASSERT_EQ(board.body["entries"].size(), 2u) << board.body.dump();
    EXPECT_EQ(board.body["entries"][0]["metres"], 57);
    EXPECT_EQ(board.body["entries"][1]["metres"], 37);

    // The rank's plate over the menu's bottom row: gold letters on a dark plate, 540 x 960, where it is
    // drawn at (468, 1625) of 1080 x 1920.
    bool shown = false;
    for (int shot = 1; shot <= kShots && !shown; ++shot) {
        const auto picture =
            eng::ReadPng((dir.Path() / "second" / ("menu-" + std::to_string(shot) + ".png")).string());
        ASSERT_TRUE(picture) << shot;
        int gold = 0;
        int plate = 0;
        for (int y = 812 - 14; y <= 812 + 14; ++y) {
            for (int x = 234 - 150; x <= 234 + 150; ++x) {
                const eng::Color c = picture->At(x, y);
                gold += c.r > 0.9f && c.g > 0.75f && c.g < 0.95f && c.b < 0.5f ? 1 : 0;
                plate += c.r < 0.25f && c.g < 0.25f && c.b < 0.25f ? 1 : 0;
            }
        }
        shown = gold > 100 && plate > 1000;
    }
    EXPECT_TRUE(shown) << "no rank plate on the menu within 8 s";
}

}  // namespace
