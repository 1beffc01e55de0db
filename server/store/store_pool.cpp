/*
 * Lends a fixed set of board stores to threads, one borrower to a store. OpenStorePool chooses the
 * database by the string's prefix and makes the tables before it opens the pool's stores.
 */
#include "server/store/store_pool.h"

#include "server/store/postgres_board_store.h"
#include "server/store/sqlite_board_store.h"

namespace srv {

StorePool::StorePool(const Factory& make, int size) {
    for (int i = 0; i < size; ++i) {
        all_.push_back(make());
        // all_ owns the stores for the pool's whole life; idle_ only lists those free to lend.
        idle_.push_back(all_.back().get());
    }
}

StorePool::Lease::Lease(StorePool& owner) : pool(owner) {
    std::unique_lock lock(pool.mutex_);
    pool.returned_.wait(lock, [&] { return !pool.idle_.empty(); });
    store = pool.idle_.back();
    pool.idle_.pop_back();
}

StorePool::Lease::~Lease() {
    {
        std::lock_guard lock(pool.mutex_);
        pool.idle_.push_back(store);
    }
    // Notified after the lock is released, so the woken thread need not wait for it.
    pool.returned_.notify_one();
}

std::unique_ptr<StorePool> OpenStorePool(const std::string& db, int size) {
    if (db.starts_with("postgresql://") || db.starts_with("postgres://")) {
        PostgresBoardStore::MakeTables(db);
        // The lambda may hold `db` by reference: the constructor calls it only before returning
        // and does not keep it.
        return std::make_unique<StorePool>([&] { return std::make_unique<PostgresBoardStore>(db); }, size);
    }
    SqliteBoardStore::MakeTables(db);
    return std::make_unique<StorePool>([&] { return std::make_unique<SqliteBoardStore>(db); }, size);
}

}  // namespace srv
