#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Every seeded player signs with this secret (64 hex digits) and its own id, SeededAccountId(i).
inline const std::string kSeededSecret(64, '5');
std::string SeededAccountId(int64_t index);

// Adds players first+1..last to the store named by `db` (an SQLite file or a postgresql:// URI), each with
// an all-time best spread over 0..49999 m, in bulk through SQL; the tables must exist.
void SeedPlayers(const std::string& db, int64_t first, int64_t last);

}  // namespace bench
