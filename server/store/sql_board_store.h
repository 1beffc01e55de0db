#pragma once

#include <string>
#include <variant>
#include <vector>

#include "server/store/board_store.h"

namespace srv {

// The boards written once in SQL that SQLite and PostgreSQL both read; a database's store supplies only
// how a statement runs and how a transaction begins and ends. Parameters are $1, $2, … and every
// statement's first uses of them are in that order, which is how SQLite numbers named parameters.
class SqlBoardStore : public BoardStore {
  public:
    using Param = std::variant<int64_t, std::string>;
    using Row = std::vector<std::string>;

    void CreateAccount(const std::string& id, const std::string& tokenHash, const std::string& name,
                       UtcMicros created) override;
    std::optional<std::string> TokenHashOf(const std::string& accountId) override;
    std::optional<std::string> NameOf(const std::string& accountId) override;
    void SetName(const std::string& accountId, const std::string& name) override;
    void AddTicket(const RunTicket& ticket) override;
    std::optional<RunTicket> TicketOf(const std::string& ticketId) override;
    PostRecord AddPost(const PostRecord& post) override;
    std::optional<PostRecord> PostOf(const std::string& postId) override;
    std::vector<PostRecord> PendingPosts() override;
    bool AcceptPost(const std::string& postId, int64_t metres, const std::string& utcDay,
                    UtcMicros at) override;
    bool AcceptDailyPost(const std::string& postId, int64_t metres, const std::string& ghostBase64,
                         UtcMicros at) override;
    void RefusePost(const std::string& postId, const std::string& code, const std::string& message) override;
    std::optional<LeaderRun> LeaderOf(int64_t day) override;
    std::vector<BoardEntry> Top(const std::string& board, int offset, int limit) override;
    std::optional<BoardEntry> EntryOf(const std::string& board, const std::string& accountId) override;
    std::vector<BoardEntry> Neighbours(const std::string& board, const std::string& accountId,
                                       int count) override;
    void Ping() override;

  protected:
    static const std::vector<const char*>& TableStatements();
    // Runs `sql` with `params`; every column of every row as text ("" for NULL). Returns the rows, and
    // the number of rows changed in `changed`. Throws StoreUnavailable when the database fails.
    virtual std::vector<Row> Run(const char* sql, const std::vector<Param>& params,
                                 int64_t* changed = nullptr) = 0;
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Holds the account's row until the transaction ends, so that two servers raise its entries one after
    // the other.
    virtual void LockAccount(const std::string& accountId) = 0;

  private:
    template <typename Body>
    auto InWrite(Body&& body);
    // Inside a write: uses up the post's ticket and marks it accepted; the post when it did (or was
    // accepted before, `fresh` false), nothing when its ticket went to another post.
    std::optional<PostRecord> TakeTicket(const std::string& postId, int64_t metres, bool& fresh);
    void RaiseBest(const std::string& board, const std::string& accountId, int64_t metres, UtcMicros at);
    void CountScore(const std::string& board, int64_t metres, int64_t change);
    int64_t RankOf(const std::string& board, int64_t metres);
    std::vector<BoardEntry> Ranked(const std::string& board, const std::vector<Row>& rows);
};

}  // namespace srv
