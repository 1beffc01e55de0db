#pragma once

#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>
#include <string>

#include "server/core/secrets.h"

namespace test {

// A new, empty database in the scratch PostgreSQL that ctest starts for the server tests
// (tests/server/scratch-postgres, the ServerPostgres fixture); its URI. Throws when that cluster is not
// running, so a server test never passes without it.
inline std::string FreshPostgresDatabase() {
    const char* state = std::getenv("RR_TEST_POSTGRES_STATE");
    std::ifstream file(state ? state : "");
    std::string uri;
    if (!std::getline(file, uri) || uri.empty()) {
        throw std::runtime_error("no scratch PostgreSQL: run the server tests through ctest");
    }
    const std::string name = "t" + srv::RandomHex(8);
    pqxx::connection admin(uri);
    pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
    return "postgresql:///" + name + uri.substr(uri.find('?'));
}

}  // namespace test
