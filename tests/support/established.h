#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// Whether some TCP connection to 127.0.0.1:`port` is established (the kernel completes the handshake for
// a listening socket even while its process is stopped), from /proc/net/tcp.
inline bool ConnectionEstablished(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    char local[16];
    std::snprintf(local, sizeof local, "0100007F:%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, localAddress, remoteAddress, state;
        fields >> slot >> localAddress >> remoteAddress >> state;
        if (localAddress == local && state == "01") {
            return true;
        }
    }
    return false;
}

}  // namespace test
