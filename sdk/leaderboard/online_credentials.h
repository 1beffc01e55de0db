#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The device account and its recent tickets, kept in one small JSON file beside the profile. The file is
// written whole to a temporary name, made readable by its owner only (0600) and renamed over the old one,
// so a kill mid-write leaves the old file or the new one. The secret is never logged. A file that cannot
// be read is left as it is and counts as no account (a new one is made and written over it).
class OnlineCredentials {
  public:
    // Tickets kept; the oldest goes first.
    static constexpr size_t kKeptTickets = 32;

    struct Ticket {
        uint64_t roadSeed = 0;
        std::string ticket;
    };

    explicit OnlineCredentials(std::string path);

    const std::string& Path() const { return path_; }
    bool HasAccount() const { return !id_.empty() && !secret_.empty(); }
    // "Bearer <id>.<secret>", or empty without an account.
    std::string Authorization() const;
    const std::string& AccountId() const { return id_; }

    // Reads the file again; false (and no account) when it is missing or not a credentials file.
    bool Load();
    // Keeps a new account (dropping the old one's tickets) and writes the file. False with `problem` set
    // when the file cannot be written; the account is still used for this session.
    bool SetAccount(std::string id, std::string secret, std::string& problem);
    bool AddTicket(uint64_t roadSeed, std::string ticket, std::string& problem);
    std::optional<std::string> TicketFor(uint64_t roadSeed) const;

  private:
    bool Write(std::string& problem) const;

    std::string path_;
    std::string id_;
    std::string secret_;
    std::vector<Ticket> tickets_;  // oldest first
};

}  // namespace sdk
