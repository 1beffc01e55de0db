/*
 * Holds the boards' SQL once, for stores that supply Run, BeginWrite, Commit, Rollback and
 * LockAccount. Accepting a post is one transaction: TakeTicket claims the ticket and marks the
 * post, RaiseBest raises the account's row in scores, and CountScore keeps the counts per distance
 * and per bucket in step with it. Reading a board fetches rows from scores and passes them to
 * Ranked, which works out the ranks from those counts. A change to scores that bypasses RaiseBest
 * would therefore make ranks wrong.
 */
#include "server/store/sql_board_store.h"

#include <algorithm>
#include <map>

#include "game/daily/daily_day.h"

namespace srv {
namespace {

// Players are counted per distance and per bucket of this many metres, so that a rank sums a few hundred
// rows whatever the number of players.
constexpr int64_t kBucketMetres = 256;

// PostFromRow reads these by position, so the order here and its indexes must change together.
// PendingPosts appends replay after the ten columns and reads it as row[10].
constexpr const char* kPostColumns =
    "id, account, replay_hash, ticket, claimed, received, state, metres, refusal, message";

// These words are stored in posts.state and read back by StateOf, so changing one would orphan the
// rows already written with it.
const char* StateName(PostState state) {
    switch (state) {
        case PostState::Verifying:
            return "verifying";
        case PostState::Accepted:
            return "accepted";
        case PostState::Refused:
            return "refused";
    }
    return "verifying";
}

// A word it does not know reads as Verifying.
PostState StateOf(const std::string& name) {
    if (name == "accepted") {
        return PostState::Accepted;
    }
    return name == "refused" ? PostState::Refused : PostState::Verifying;
}

// A NULL that Run hands over as empty text counts as 0; other text that does not start with a
// number makes stoll throw.
int64_t Number(const std::string& text) {
    return text.empty() ? 0 : std::stoll(text);
}

PostRecord PostFromRow(const SqlBoardStore::Row& row) {
    PostRecord post;
    post.id = row[0];
    post.accountId = row[1];
    post.replayHash = row[2];
    post.ticketId = row[3];
    post.claimedMetres = Number(row[4]);
    post.received = Number(row[5]);
    post.state = StateOf(row[6]);
    post.metres = Number(row[7]);
    post.refusal = row[8];
    post.message = row[9];
    return post;
}

}  // namespace

// Each statement does nothing when its table or index exists, so the list can run at every start.
// For the same reason, a column added to a CREATE TABLE here would not reach a store that already
// has that table. The UNIQUE on replay_hash is what AddPost relies on to detect a repeated replay,
// and the primary keys of the two count tables are what CountScore's upserts conflict on.
const std::vector<const char*>& SqlBoardStore::TableStatements() {
    static const std::vector<const char*> statements = {
        "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL, name TEXT NOT "
        "NULL,"
        " created BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS tickets (id TEXT PRIMARY KEY, account TEXT NOT NULL, road_seed BIGINT "
        "NOT "
        "NULL, issued BIGINT NOT NULL, used_by TEXT)",
        "CREATE TABLE IF NOT EXISTS posts (id TEXT PRIMARY KEY, account TEXT NOT NULL, replay_hash TEXT NOT "
        "NULL "
        "UNIQUE, ticket TEXT NOT NULL, claimed BIGINT NOT NULL, received BIGINT NOT NULL, state TEXT NOT "
        "NULL,"
        " metres BIGINT NOT NULL, refusal TEXT NOT NULL, message TEXT NOT NULL, replay TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS posts_verifying ON posts (state, received)",
        "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, account TEXT NOT NULL, metres BIGINT NOT "
        "NULL,"
        " reached BIGINT NOT NULL, PRIMARY KEY (board, account))",
        "CREATE INDEX IF NOT EXISTS scores_order ON scores (board, metres DESC, reached, account)",
        "CREATE TABLE IF NOT EXISTS score_counts (board TEXT NOT NULL, metres BIGINT NOT NULL,"
        " n BIGINT NOT NULL, PRIMARY KEY (board, metres))",
        "CREATE TABLE IF NOT EXISTS score_buckets (board TEXT NOT NULL, bucket BIGINT NOT NULL,"
        " n BIGINT NOT NULL, PRIMARY KEY (board, bucket))",
        // Beside the tables above, so that a store made before the daily road opens unchanged.
        "CREATE TABLE IF NOT EXISTS daily_tickets (ticket TEXT PRIMARY KEY, day BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS daily_ghosts (post TEXT PRIMARY KEY, ghost TEXT NOT NULL)",
    };
    return statements;
}

// Runs body between BeginWrite and Commit and hands on its result only once the commit has
// succeeded. An exception from body or from Commit rolls back and goes on to the caller, so a body
// can abandon all its writes by throwing.
template <typename Body>
auto SqlBoardStore::InWrite(Body&& body) {
    BeginWrite();
    try {
        // A void result cannot be held in a variable across the commit, hence the separate branch.
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            Commit();
        } else {
            auto result = body();
            Commit();
            return result;
        }
    } catch (...) {
        Rollback();
        throw;
    }
}

void SqlBoardStore::CreateAccount(const std::string& id, const std::string& tokenHash,
                                  const std::string& name, UtcMicros created) {
    Run("INSERT INTO accounts (id, token_hash, name, created) VALUES ($1, $2, $3, $4)",
        {id, tokenHash, name, created});
}

std::optional<std::string> SqlBoardStore::TokenHashOf(const std::string& accountId) {
    auto rows = Run("SELECT token_hash FROM accounts WHERE id = $1", {accountId});
    return rows.empty() ? std::nullopt : std::optional(rows[0][0]);
}

std::optional<std::string> SqlBoardStore::NameOf(const std::string& accountId) {
    auto rows = Run("SELECT name FROM accounts WHERE id = $1", {accountId});
    return rows.empty() ? std::nullopt : std::optional(rows[0][0]);
}

void SqlBoardStore::SetName(const std::string& accountId, const std::string& name) {
    Run("UPDATE accounts SET name = $1 WHERE id = $2", {name, accountId});
}

void SqlBoardStore::AddTicket(const RunTicket& ticket) {
    // The ticket and its day go in together; a daily ticket stored without its day would read back
    // as one for the endless road.
    InWrite([&] {
        // BIGINT is signed, so the seed is stored as the signed number with the same bits and
        // TicketOf casts it back: a seed of 2^64 - 1 is stored as -1 and returns unchanged.
        Run("INSERT INTO tickets (id, account, road_seed, issued) VALUES ($1, $2, $3, $4)",
            {ticket.id, ticket.accountId, static_cast<int64_t>(ticket.roadSeed), ticket.issued});
        if (ticket.dailyDay) {
            Run("INSERT INTO daily_tickets (ticket, day) VALUES ($1, $2)", {ticket.id, *ticket.dailyDay});
        }
    });
}

std::optional<RunTicket> SqlBoardStore::TicketOf(const std::string& ticketId) {
    // The LEFT JOIN keeps tickets that have no daily row; their day comes back as empty text and
    // dailyDay stays unset. Day 0 comes back as "0", which is not empty, so it still counts as a
    // day.
    auto rows = Run(
        "SELECT t.account, t.road_seed, t.issued, t.used_by, d.day FROM tickets t LEFT JOIN daily_tickets d"
        " ON d.ticket = t.id WHERE t.id = $1",
        {ticketId});
    if (rows.empty()) {
        return std::nullopt;
    }
    RunTicket ticket{ticketId, rows[0][0], static_cast<uint64_t>(Number(rows[0][1])), Number(rows[0][2]),
                     rows[0][3]};
    if (!rows[0][4].empty()) {
        ticket.dailyDay = Number(rows[0][4]);
    }
    return ticket;
}

PostRecord SqlBoardStore::AddPost(const PostRecord& post) {
    // Only a clash of replay_hash is passed over quietly; a clash of id is still an error.
    Run("INSERT INTO posts (id, account, replay_hash, ticket, claimed, received, state, metres, refusal, "
        "message,"
        " replay) VALUES ($1, $2, $3, $4, $5, $6, $7, 0, '', '', $8) ON CONFLICT (replay_hash) DO NOTHING",
        {post.id, post.accountId, post.replayHash, post.ticketId, post.claimedMetres, post.received,
         std::string(StateName(PostState::Verifying)), post.replayBase64});
    // Looking up by hash rather than by id finds the row whether it was stored just now or
    // earlier. When the earlier post wins, the record returned carries that post's id and state,
    // not the ones passed in.
    auto rows = Run((std::string("SELECT ") + kPostColumns + " FROM posts WHERE replay_hash = $1").c_str(),
                    {post.replayHash});
    if (rows.empty()) {
        throw StoreUnavailable("a stored post could not be read back");
    }
    return PostFromRow(rows[0]);
}

std::optional<PostRecord> SqlBoardStore::PostOf(const std::string& postId) {
    auto rows = Run((std::string("SELECT ") + kPostColumns + " FROM posts WHERE id = $1").c_str(), {postId});
    return rows.empty() ? std::nullopt : std::optional(PostFromRow(rows[0]));
}

std::vector<PostRecord> SqlBoardStore::PendingPosts() {
    std::vector<PostRecord> pending;
    for (auto& row : Run((std::string("SELECT ") + kPostColumns +
                          ", replay FROM posts WHERE state = $1 ORDER BY received")
                             .c_str(),
                         {std::string(StateName(PostState::Verifying))})) {
        pending.push_back(PostFromRow(row));
        pending.back().replayBase64 = row[10];
    }
    return pending;
}

// Must run inside InWrite. A post still verifying is claimed and returned with fresh true. One
// already accepted is returned with fresh false, so accepting it again succeeds without scoring
// twice. Nothing is returned for an unknown or refused post, or when its ticket cannot be claimed.
// The record is read before the updates, so a fresh one still says Verifying and does not carry
// the new distance.
std::optional<PostRecord> SqlBoardStore::TakeTicket(const std::string& postId, int64_t metres, bool& fresh) {
    fresh = false;
    auto post = PostOf(postId);
    if (!post || post->state != PostState::Verifying) {
        return post && post->state == PostState::Accepted ? post : std::nullopt;
    }
    // RaiseBest reads the old best and then writes. Without this lock, two runs of one account
    // accepted at once could both read the same old best and take it out of the counts twice.
    LockAccount(post->accountId);
    int64_t changed = 0;
    // The condition and the claim are one statement, so two posts cannot both take the ticket. No
    // row changes when another post holds it or the ticket does not exist.
    Run("UPDATE tickets SET used_by = $1 WHERE id = $2 AND (used_by IS NULL OR used_by = $1)",
        {postId, post->ticketId}, &changed);
    if (changed != 1) {
        return std::nullopt;
    }
    Run("UPDATE posts SET state = $1, metres = $2 WHERE id = $3",
        {std::string(StateName(PostState::Accepted)), metres, postId});
    fresh = true;
    return post;
}

bool SqlBoardStore::AcceptPost(const std::string& postId, int64_t metres, const std::string& utcDay,
                               UtcMicros at) {
    return InWrite([&] {
        bool fresh = false;
        auto post = TakeTicket(postId, metres, fresh);
        // A post accepted earlier skips the boards but still answers true below.
        if (post && fresh) {
            RaiseBest(AllTimeBoard(), post->accountId, metres, at);
            RaiseBest(DailyBoard(utcDay), post->accountId, metres, at);
        }
        return post.has_value();
    });
}

bool SqlBoardStore::AcceptDailyPost(const std::string& postId, int64_t metres, const std::string& ghostBase64,
                                    UtcMicros at) {
    return InWrite([&] {
        bool fresh = false;
        auto post = TakeTicket(postId, metres, fresh);
        if (!post || !fresh) {
            return post.has_value();
        }
        // The day comes from the ticket, not from the clock, so a run accepted after midnight
        // still lands on the board of the road it played.
        auto day = Run("SELECT day FROM daily_tickets WHERE ticket = $1", {post->ticketId});
        if (day.empty()) {
            // Throwing here makes InWrite undo the ticket and the accepted state as well.
            throw StoreUnavailable("a daily post's ticket has no day");
        }
        RaiseBest(DailyRoadBoard(rr::daily::DayText(Number(day[0][0]))), post->accountId, metres, at);
        // No row is stored for an empty ghost; LeaderOf turns the missing row back into empty
        // text.
        if (!ghostBase64.empty()) {
            Run("INSERT INTO daily_ghosts (post, ghost) VALUES ($1, $2) ON CONFLICT (post) DO NOTHING",
                {postId, ghostBase64});
        }
        return true;
    });
}

std::optional<LeaderRun> SqlBoardStore::LeaderOf(int64_t day) {
    auto top = Top(DailyRoadBoard(rr::daily::DayText(day)), 0, 1);
    if (top.empty()) {
        return std::nullopt;
    }
    // scores does not record which post set a distance, so the run is found again by day, account,
    // state and exact distance. If the account reached that distance more than once, the post
    // received first is taken.
    auto rows =
        Run("SELECT p.replay, COALESCE(g.ghost, '') FROM posts p JOIN daily_tickets d ON d.ticket = p.ticket"
            " LEFT JOIN daily_ghosts g ON g.post = p.id WHERE d.day = $1 AND p.account = $2 AND p.state = $3"
            " AND p.metres = $4 ORDER BY p.received, p.id LIMIT 1",
            {day, top[0].accountId, std::string(StateName(PostState::Accepted)), top[0].metres});
    if (rows.empty()) {
        throw StoreUnavailable("the daily road's leader has no accepted run");
    }
    return LeaderRun{top[0], rows[0][0], rows[0][1]};
}

// Only the post changes. Its ticket is not marked as used, so another post can still claim it.
void SqlBoardStore::RefusePost(const std::string& postId, const std::string& code,
                               const std::string& message) {
    Run("UPDATE posts SET state = $1, refusal = $2, message = $3 WHERE id = $4",
        {std::string(StateName(PostState::Refused)), code, message, postId});
}

// An equal or lower distance returns early and keeps the old reached time, which is what orders
// ties. Going from 300 to 520 metres takes one player from distance 300 and bucket 1 (300 / 256)
// and adds one to distance 520 and bucket 2. The score and its counts must change in one
// transaction, or ranks would drift from the scores.
void SqlBoardStore::RaiseBest(const std::string& board, const std::string& accountId, int64_t metres,
                              UtcMicros at) {
    auto rows = Run("SELECT metres FROM scores WHERE board = $1 AND account = $2", {board, accountId});
    if (rows.empty()) {
        Run("INSERT INTO scores (board, account, metres, reached) VALUES ($1, $2, $3, $4)",
            {board, accountId, metres, at});
    } else if (Number(rows[0][0]) < metres) {
        Run("UPDATE scores SET metres = $1, reached = $2 WHERE board = $3 AND account = $4",
            {metres, at, board, accountId});
        CountScore(board, Number(rows[0][0]), -1);
    } else {
        return;
    }
    CountScore(board, metres, 1);
}

// Adds change to both counts, making the row when it is the first at that distance or in that
// bucket. A count that falls to 0 keeps its row, which adds nothing to a sum.
void SqlBoardStore::CountScore(const std::string& board, int64_t metres, int64_t change) {
    Run("INSERT INTO score_counts (board, metres, n) VALUES ($1, $2, $3) ON CONFLICT (board, metres)"
        " DO UPDATE SET n = score_counts.n + excluded.n",
        {board, metres, change});
    Run("INSERT INTO score_buckets (board, bucket, n) VALUES ($1, $2, $3) ON CONFLICT (board, bucket)"
        " DO UPDATE SET n = score_buckets.n + excluded.n",
        {board, metres / kBucketMetres, change});
}

// For 600 metres the bucket is 2, covering 512 to 767. The first sum takes buckets 3 and up, the
// second the distances 601 to 767. With 4 and 3 players there, the rank is 8. Players at exactly
// 600 are left out, so ties share a rank.
int64_t SqlBoardStore::RankOf(const std::string& board, int64_t metres) {
    // The players of the buckets above the distance's, then those of its own bucket further than it.
    const int64_t bucket = metres / kBucketMetres;
    auto above = Run("SELECT COALESCE(SUM(n), 0) FROM score_buckets WHERE board = $1 AND bucket > $2",
                     {board, bucket});
    auto near =
        Run("SELECT COALESCE(SUM(n), 0) FROM score_counts WHERE board = $1 AND metres > $2 AND metres < $3",
            {board, metres, (bucket + 1) * kBucketMetres});
    return 1 + Number(above[0][0]) + Number(near[0][0]);
}

// Expects account, name and metres in each row, in that order; the rows themselves may come in any
// order and are returned in it.
std::vector<BoardEntry> SqlBoardStore::Ranked(const std::string& board, const std::vector<Row>& rows) {
    std::vector<BoardEntry> entries;
    if (rows.empty()) {
        return entries;
    }
    int64_t lowest = Number(rows[0][2]), highest = lowest;
    for (const Row& row : rows) {
        lowest = std::min(lowest, Number(row[2]));
        highest = std::max(highest, Number(row[2]));
    }
    // One count for the highest distance, then the players of each distance between: a rank is 1 + the
    // players further, whatever the number of rows.
    const int64_t highestRank = RankOf(board, highest);
    std::map<int64_t, int64_t> between;
    // The lowest distance is left out because its own players are not ahead of it, while the
    // highest is included because its players are ahead of all the others.
    for (const Row& row :
         Run("SELECT metres, n FROM score_counts WHERE board = $1 AND metres > $2 AND metres <= $3",
             {board, lowest, highest})) {
        between[Number(row[0])] = Number(row[1]);
    }
    for (const Row& row : rows) {
        BoardEntry entry{highestRank, row[0], row[1], Number(row[2])};
        // Adds the players at each greater distance up to the highest. Suppose the rows hold 900
        // and 700, 900 has rank 5 with one player, and one player outside the rows is at 800: 700
        // gets 5 + 1 + 1 = 7.
        for (auto it = between.upper_bound(entry.metres); it != between.end(); ++it) {
            entry.rank += it->second;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The account breaks ties left by distance and time. Without a complete order, pages fetched with
// different offsets could repeat or miss entries.
std::vector<BoardEntry> SqlBoardStore::Top(const std::string& board, int offset, int limit) {
    auto rows =
        Run("SELECT s.account, a.name, s.metres FROM scores s JOIN accounts a ON a.id = s.account WHERE "
            "s.board = $1"
            " ORDER BY s.metres DESC, s.reached, s.account LIMIT $2 OFFSET $3",
            {board, int64_t{limit}, int64_t{offset}});
    return Ranked(board, rows);
}

std::optional<BoardEntry> SqlBoardStore::EntryOf(const std::string& board, const std::string& accountId) {
    auto rows =
        Run("SELECT s.account, a.name, s.metres FROM scores s JOIN accounts a ON a.id = s.account"
            " WHERE s.board = $1 AND s.account = $2",
            {board, accountId});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Ranked(board, rows)[0];
}

// Each side is filled in two steps, first from ties and then from other distances, and may come
// back shorter than count near an end of the board. An account without an entry gets an empty
// list.
std::vector<BoardEntry> SqlBoardStore::Neighbours(const std::string& board, const std::string& accountId,
                                                  int count) {
    auto own =
        Run("SELECT metres, reached FROM scores WHERE board = $1 AND account = $2", {board, accountId});
    if (own.empty()) {
        return {};
    }
    const int64_t metres = Number(own[0][0]);
    const int64_t reached = Number(own[0][1]);
    constexpr const char* kSelect =
        "SELECT s.account, a.name, s.metres FROM scores s JOIN accounts a ON a.id = s.account ";
    // Above: the same distance reached earlier, then greater distances, nearest first.
    auto above = Run(
        (std::string(kSelect) +
         "WHERE s.board = $1 AND s.metres = $2 AND (s.reached < $3 OR (s.reached = $3 AND s.account < $4))"
         " ORDER BY s.reached DESC, s.account DESC LIMIT $5")
            .c_str(),
        {board, metres, reached, accountId, int64_t{count}});
    // Only the places that ties left open are filled: with count 3 and one earlier tie, at most
    // two rows come from greater distances.
    if (static_cast<int>(above.size()) < count) {
        auto higher =
            Run((std::string(kSelect) +
                 "WHERE s.board = $1 AND s.metres > $2 ORDER BY s.metres, s.reached DESC, s.account DESC"
                 " LIMIT $3")
                    .c_str(),
                {board, metres, int64_t{count - static_cast<int>(above.size())}});
        above.insert(above.end(), higher.begin(), higher.end());
    }
    // The rows were fetched nearest first so that LIMIT keeps the closest ones; reversing puts the
    // best first, as the result needs.
    std::reverse(above.begin(), above.end());
    auto below = Run(
        (std::string(kSelect) +
         "WHERE s.board = $1 AND s.metres = $2 AND (s.reached > $3 OR (s.reached = $3 AND s.account > $4))"
         " ORDER BY s.reached, s.account LIMIT $5")
            .c_str(),
        {board, metres, reached, accountId, int64_t{count}});
    if (static_cast<int>(below.size()) < count) {
        auto lower =
            Run((std::string(kSelect) +
                 "WHERE s.board = $1 AND s.metres < $2 ORDER BY s.metres DESC, s.reached, s.account LIMIT $3")
                    .c_str(),
                {board, metres, int64_t{count - static_cast<int>(below.size())}});
        below.insert(below.end(), lower.begin(), lower.end());
    }
    // Ranks come from the counts, not from positions in a list, so the two sides can be ranked
    // apart and the account's own missing row leaves no gap.
    auto entries = Ranked(board, above);
    auto after = Ranked(board, below);
    entries.insert(entries.end(), after.begin(), after.end());
    return entries;
}

void SqlBoardStore::Ping() {
    // The round trip is the whole test: Run throws when the store does not answer.
    Run("SELECT 1", {});
}

}  // namespace srv
