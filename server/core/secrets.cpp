/*
 * Wraps OpenSSL for random hex, hashing, constant-time comparison and base64. Random bytes and
 * digests both leave through Hex, so their texts are twice as long as the bytes. DecodeBase64
 * checks the alphabet and the padding itself before handing the text to OpenSSL, then corrects the
 * length it gets back.
 */
#include "server/core/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace srv {
namespace {

std::string Hex(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // The high four bits come first: 0xAF becomes "af".
        text[2 * i] = kDigits[data[i] >> 4];
        text[2 * i + 1] = kDigits[data[i] & 15];
    }
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string RandomHex(int bytes) {
    std::vector<unsigned char> raw(static_cast<size_t>(bytes));
    if (RAND_bytes(raw.data(), bytes) != 1) {
        // Throwing keeps a caller from taking the zeroed buffer for random bytes.
        throw std::runtime_error("the cryptographic random generator failed");
    }
    return Hex(raw.data(), raw.size());
}

std::string Sha256Hex(std::string_view data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return Hex(digest, sizeof digest);
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both texts, so the sizes must be found equal first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // An "=" counts as padding only in the last two places, and only another "=" may follow
        // it: "QQ==" passes, "QQ=A" does not.
        const bool tail = i + 2 >= text.size();
        if (text[i] == '=' && tail) {
            ++padding;
        } else if (!IsBase64Char(text[i]) || padding > 0) {
            return std::nullopt;
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padded places as zero bytes: for "QQ==" it returns 3, and taking off
    // the 2 of padding leaves the 1 real byte.
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

std::string EncodeBase64(std::string_view data) {
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 1 byte of data gets room
    // for 5 characters and is then cut to the 4 written.
    std::string out((data.size() + 2) / 3 * 4 + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace srv
