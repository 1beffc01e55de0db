#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/board_store.h"

namespace srv {

// A fixed set of store connections shared by the request and verification threads; a thread borrows one
// for the length of a call and waits while all are out.
class StorePool {
  public:
    using Factory = std::function<std::unique_ptr<BoardStore>()>;
    StorePool(const Factory& make, int size);

    template <typename Work>
    auto With(Work&& work) {
        Lease lease(*this);
        return work(*lease.store);
    }

  private:
    struct Lease {
        explicit Lease(StorePool& pool);
        ~Lease();
        StorePool& pool;
        BoardStore* store;
    };

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<BoardStore>> all_;
    std::vector<BoardStore*> idle_;
};

// The pool for `--db`: a postgresql:// URI or an SQLite file path. Throws StoreUnavailable when the
// store cannot be opened or its tables made.
std::unique_ptr<StorePool> OpenStorePool(const std::string& db, int size);

}  // namespace srv
