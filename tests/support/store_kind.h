#pragma once

#include <ostream>
#include <string>

#include "server/server_paths.h"
#include "support/scratch_postgres.h"
#include "support/temp_dir.h"

namespace test {

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreKindName(StoreKind kind) {
    return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}
inline void PrintTo(StoreKind kind, std::ostream* out) {
    *out << StoreKindName(kind);
}

// A `--db` value naming an empty store of `kind`: a file in `dir`, or a fresh PostgreSQL database.
inline std::string FreshStore(StoreKind kind, const TempDir& dir) {
    return kind == StoreKind::Sqlite ? (dir.Path() / "board.db").string() : FreshPostgresDatabase();
}

}  // namespace test
