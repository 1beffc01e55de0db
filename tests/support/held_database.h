#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace test {

// Another program that has taken an SQLite file for itself (an exclusive lock, held until released): no
// other connection can read or write it meanwhile.
class HeldDatabase {
  public:
    explicit HeldDatabase(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_,
                             "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                             "CREATE TABLE IF NOT EXISTS held(x); DROP TABLE held;",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldDatabase() { Release(); }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    bool Held() const { return held_; }
    void Release() {
        if (db_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace test
