/*
 * Fills a leaderboard store with a range of made-up players in one transaction, straight through
 * SQL. SeedPlayers picks the database by the prefix of its name and runs the four inserts that
 * SeedSql builds for it. SeededAccountId forms the same id in C++ as the SQL does, so that a
 * client can sign as a seeded player.
 */
#include "board_seed.h"

#include <sqlite3.h>

#include <cstdio>
#include <pqxx/pqxx>
#include <stdexcept>

#include "server/core/secrets.h"

namespace bench {
namespace {

// The same players either way: id i as 32 hex digits, best (i * 7919) % 50000 m, reached at time i.
std::string SeedSql(bool postgres, int64_t first, int64_t last, const std::string& hash) {
    // Yields the ids first+1 to last. It is put before each of the four inserts because a WITH
    // clause lasts for one statement only. The starting row is not tested against `last`, so
    // `last` must be above `first`.
    const std::string range = "WITH RECURSIVE n(i) AS (SELECT CAST(" + std::to_string(first + 1) +
                              " AS BIGINT)" + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
                              std::to_string(last) + ") ";
    const std::string id = postgres ? "lpad(to_hex(i), 32, '0')" : "printf('%032x', i)";
    const std::string name = "'Seed ' || (i % 100000)";
    // The last two inserts keep tallies per distance and per 256 m bucket, and add to what an
    // earlier range left there. Player 7 has 7 * 7919 % 50000 = 5433 m, which falls in bucket 21.
    return range + "INSERT INTO accounts (id, token_hash, name, created) SELECT " + id + ", '" + hash +
           "', " + name + ", i FROM n; " + range +
           "INSERT INTO scores (board, account, metres, reached) SELECT 'all', " + id +
           ", (i * 7919) % 50000, i FROM n; " + range +
           "INSERT INTO score_counts (board, metres, n) SELECT 'all', (i * 7919) % 50000, COUNT(*) FROM n "
           "GROUP BY 2 "
           "ON CONFLICT (board, metres) DO UPDATE SET n = score_counts.n + excluded.n; " +
           range +
           "INSERT INTO score_buckets (board, bucket, n) SELECT 'all', ((i * 7919) % 50000) / 256, COUNT(*) "
           "FROM n "
           "GROUP BY 2 ON CONFLICT (board, bucket) DO UPDATE SET n = score_buckets.n + excluded.n;";
}

}  // namespace

std::string SeededAccountId(int64_t index) {
    char id[40];
    // Must give the same text as the id expressions in SeedSql: 255 becomes thirty zeros and "ff".
    std::snprintf(id, sizeof id, "%032llx", static_cast<unsigned long long>(index));
    return id;
}

void SeedPlayers(const std::string& db, int64_t first, int64_t last) {
    const std::string hash = srv::Sha256Hex(kSeededSecret);
    if (db.starts_with("postgresql://")) {
        pqxx::connection connection(db);
        pqxx::work work(connection);
        work.exec(SeedSql(true, first, last, hash));
        // Without the commit the work rolls back when destroyed, so an exception from exec leaves
        // no rows behind.
        work.commit();
        return;
    }
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    char* error = nullptr;
    const std::string sql = "BEGIN; " + SeedSql(false, first, last, hash) + " COMMIT;";
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, because sqlite3_free releases the message. Closing the handle then rolls
        // back the open transaction.
        const std::string why = error ? error : "?";
        sqlite3_free(error);
        sqlite3_close(handle);
        throw std::runtime_error("seeding failed: " + why);
    }
    sqlite3_close(handle);
}

}  // namespace bench
