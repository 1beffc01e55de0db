/*
 * Holds the device account and its tickets in memory and mirrors them to a JSON file. Load
 * replaces the memory from the file, while SetAccount and AddTicket change the memory first and
 * then rewrite the whole file through Write. When Write fails the memory keeps the change, so the
 * session goes on with it. Authorization and TicketFor read the memory alone.
 */
#include "sdk/leaderboard/online_credentials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/persistent_files.h"

namespace sdk {
namespace {

using nlohmann::json;

// write may take only part of the text or be interrupted by a signal, so the loop goes on from
// `done`. A result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

OnlineCredentials::OnlineCredentials(std::string path) : path_(std::move(path)) {}

std::string OnlineCredentials::Authorization() const {
    return HasAccount() ? "Bearer " + id_ + "." + secret_ : std::string();
}

bool OnlineCredentials::Load() {
    // Cleared first, so that a failing return leaves no account and no tickets instead of the
    // earlier ones.
    id_.clear();
    secret_.clear();
    tickets_.clear();
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions turned off, broken JSON gives a discarded value, which the is_object test
    // below rejects.
    const json stored = json::parse(text.str(), nullptr, false);
    if (!stored.is_object() || !stored.contains("id") || !stored["id"].is_string() ||
        !stored.contains("secret") || !stored["secret"].is_string()) {
        return false;
    }
    id_ = stored["id"].get<std::string>();
    secret_ = stored["secret"].get<std::string>();
    if (const auto it = stored.find("tickets"); it != stored.end() && it->is_array()) {
        for (const json& ticket : *it) {
            // A malformed entry is skipped on its own and the others are kept; a negative or
            // fractional seed fails the unsigned test.
            if (ticket.is_object() && ticket.contains("seed") && ticket["seed"].is_number_unsigned() &&
                ticket.contains("ticket") && ticket["ticket"].is_string()) {
                tickets_.push_back({ticket["seed"].get<uint64_t>(), ticket["ticket"].get<std::string>()});
            }
        }
    }
    return HasAccount();
}

bool OnlineCredentials::SetAccount(std::string id, std::string secret, std::string& problem) {
    id_ = std::move(id);
    secret_ = std::move(secret);
    // The server refuses a ticket issued to another account, so the old ones are of no use to the
    // new account.
    tickets_.clear();
    return Write(problem);
}

bool OnlineCredentials::AddTicket(uint64_t roadSeed, std::string ticket, std::string& problem) {
    // A seed already kept loses its old ticket, and the new one goes to the end as the newest.
    // When this makes 33 entries, the trim below drops the first.
    std::erase_if(tickets_, [&](const Ticket& kept) { return kept.roadSeed == roadSeed; });
    tickets_.push_back({roadSeed, std::move(ticket)});
    if (tickets_.size() > kKeptTickets) {
        tickets_.erase(tickets_.begin(), tickets_.end() - static_cast<std::ptrdiff_t>(kKeptTickets));
    }
    return Write(problem);
}

std::optional<std::string> OnlineCredentials::TicketFor(uint64_t roadSeed) const {
    for (const Ticket& kept : tickets_) {
        if (kept.roadSeed == roadSeed) {
            return kept.ticket;
        }
    }
    return std::nullopt;
}

bool OnlineCredentials::Write(std::string& problem) const {
    json stored = {{"id", id_}, {"secret", secret_}, {"tickets", json::array()}};
    for (const Ticket& kept : tickets_) {
        stored["tickets"].push_back({{"seed", kept.roadSeed}, {"ticket", kept.ticket}});
    }
    const std::string text = stored.dump() + "\n";
    const std::string temporary = path_ + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        problem = temporary + " cannot be made: " + std::strerror(errno);
        return false;
    }
    // An older file made with wider rights keeps none of them.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved before close, which may change errno. In the chain above, the rights are narrowed
    // before the secret is written, and fsync comes before the rename so that the new name does
    // not point at unwritten data.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        problem = temporary + " cannot be written: " + std::strerror(writeError);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        problem = path_ + " cannot be replaced: " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    eng::PersistFiles({});
    return true;
}

}  // namespace sdk
