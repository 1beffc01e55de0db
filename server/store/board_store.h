#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/core/utc_clock.h"

namespace srv {

// The store cannot be reached or written now (database down, disk full): the request is answered 503
// and nothing it asked for has happened.
class StoreUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "all" for the all-time board, "day:2027-01-04" for one UTC day's board, "road:2027-01-04" for the
// board of one day's daily road.
std::string AllTimeBoard();
std::string DailyBoard(const std::string& utcDay);
std::string DailyRoadBoard(const std::string& utcDay);

struct BoardEntry {
    int64_t rank = 0;  // 1 for the best; equal distances share a rank
    std::string accountId;
    std::string name;
    int64_t metres = 0;
};

struct RunTicket {
    std::string id;
    std::string accountId;
    uint64_t roadSeed = 0;
    UtcMicros issued = 0;
    std::string usedByPost;  // empty while no accepted run used it
    // A ticket for the daily road: the UTC day (days since 1970-01-01) whose road the run must play,
    // the server's day when it issued the ticket. Nothing for the endless road.
    std::optional<int64_t> dailyDay = std::nullopt;
};

// The best run on one day's daily road: its entry, its replay and its ghost track (both base64; the
// ghost empty when the server kept none).
struct LeaderRun {
    BoardEntry entry;
    std::string replayBase64;
    std::string ghostBase64;
};

enum class PostState { Verifying, Accepted, Refused };

struct PostRecord {
    std::string id;
    std::string accountId;
    std::string replayHash;
    std::string ticketId;
    int64_t claimedMetres = 0;
    UtcMicros received = 0;
    PostState state = PostState::Verifying;
    int64_t metres = 0;        // the verified distance, once accepted
    std::string refusal;       // the refusal's code, once refused
    std::string message;       // what the player is told about a refusal
    std::string replayBase64;  // stored with a new post; read back only by PendingPosts
};

// The boards' storage: accounts, run tickets, posts and the two boards. Every call that changes anything
// has committed when it returns; a call that cannot reach the store throws StoreUnavailable. One object
// serves one thread at a time (a StorePool hands them out).
class BoardStore {
  public:
    virtual ~BoardStore() = default;

    virtual void CreateAccount(const std::string& id, const std::string& tokenHash, const std::string& name,
                               UtcMicros created) = 0;
    virtual std::optional<std::string> TokenHashOf(const std::string& accountId) = 0;
    virtual std::optional<std::string> NameOf(const std::string& accountId) = 0;
    virtual void SetName(const std::string& accountId, const std::string& name) = 0;

    virtual void AddTicket(const RunTicket& ticket) = 0;
    virtual std::optional<RunTicket> TicketOf(const std::string& ticketId) = 0;

    // Stores a new post as verifying; when a post of the same replay exists already, that one is returned
    // and nothing is stored.
    virtual PostRecord AddPost(const PostRecord& post) = 0;
    virtual std::optional<PostRecord> PostOf(const std::string& postId) = 0;
    // The posts still verifying, oldest first, with their replays: what a restarted server verifies.
    virtual std::vector<PostRecord> PendingPosts() = 0;
    // Marks the post accepted with `metres`, uses up its ticket and raises the account's entries on the
    // all-time board and on the board of `utcDay` (a lower distance never replaces a higher one), all in
    // one transaction. False (and nothing changed) when the ticket was used by another post meanwhile.
    virtual bool AcceptPost(const std::string& postId, int64_t metres, const std::string& utcDay,
                            UtcMicros at) = 0;
    // The same for a post made with a daily road's ticket: only the account's entry on the board of the
    // ticket's day's road is raised, and the run's ghost track (base64) is kept with the post.
    virtual bool AcceptDailyPost(const std::string& postId, int64_t metres, const std::string& ghostBase64,
                                 UtcMicros at) = 0;
    virtual void RefusePost(const std::string& postId, const std::string& code,
                            const std::string& message) = 0;
    // The first entry of the board of `day`'s road (days since 1970-01-01), with the accepted run that put it
    // there.
    virtual std::optional<LeaderRun> LeaderOf(int64_t day) = 0;

    // Entries `offset`.. of a board, best first; equal distances in the order they were reached.
    virtual std::vector<BoardEntry> Top(const std::string& board, int offset, int limit) = 0;
    virtual std::optional<BoardEntry> EntryOf(const std::string& board, const std::string& accountId) = 0;
    // Up to `count` entries listed just above and just below the account's, best first, without its own.
    virtual std::vector<BoardEntry> Neighbours(const std::string& board, const std::string& accountId,
                                               int count) = 0;
    // Answers only when the store is reachable (health checks).
    virtual void Ping() = 0;
};

}  // namespace srv
