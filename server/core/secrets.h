#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace srv {

// Lower-case hex of `bytes` bytes from OpenSSL's cryptographic generator.
std::string RandomHex(int bytes);
// Lower-case hex of the SHA-256 of `data`.
std::string Sha256Hex(std::string_view data);
// Compares without leaking where two texts first differ (lengths are not secret).
bool ConstantTimeEqual(std::string_view a, std::string_view b);
// Standard base64 (with padding); nothing for anything that is not exactly that.
std::optional<std::string> DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view data);

}  // namespace srv
