/*
 * Checks the base64, hash, comparison and random helpers, then the parser of the Authorization
 * header. The last check joins both ends: freshly made credentials must pass the same strict
 * parser that refuses the near misses.
 */
#include <gtest/gtest.h>

#include "server/api/credentials.h"
#include "server/core/secrets.h"

namespace {

TEST(Secrets, Base64DecodesOnlyExactlyPaddedText) {
    // nullopt means refused, while the empty text decodes to an empty string. Missing or misplaced
    // padding, a line break and the URL-safe '-' are all refused.
    const struct {
        const char* text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"", std::string()},          {"QQ==", std::string("A")},     {"QUI=", std::string("AB")},
        {"QUJD", std::string("ABC")}, {"AAAA", std::string(3, '\0')}, {"QQ=", std::nullopt},
        {"QQ", std::nullopt},         {"Q===", std::nullopt},         {"QQ=A", std::nullopt},
        {"QU\nJ", std::nullopt},      {"QU-D", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(srv::DecodeBase64(c.text), c.decoded) << c.text;
    }
    // The explicit length is needed because the bytes start with a zero, where a plain C string
    // would end. Fourteen bytes are 4 * 3 + 2, so the encoding also has to pad.
    const std::string bytes("\0\xff\x10 any bytes", 14);
    EXPECT_EQ(srv::DecodeBase64(srv::EncodeBase64(bytes)), bytes);
}

TEST(Secrets, HashesAndComparesAsOpenSslDoes) {
    EXPECT_EQ(srv::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(srv::ConstantTimeEqual("same", "same"));
    EXPECT_FALSE(srv::ConstantTimeEqual("same", "sama"));
    EXPECT_FALSE(srv::ConstantTimeEqual("same", "sam"));
    EXPECT_EQ(srv::RandomHex(16).size(), 32u);
    EXPECT_NE(srv::RandomHex(16), srv::RandomHex(16));
}

TEST(Credentials, OnlyTheExactBearerFormIsRead) {
    const std::string id(32, 'a');
    const std::string secret(64, '0');
    const auto read = srv::ParseAuthorization("Bearer " + id + "." + secret);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->accountId, id);
    EXPECT_EQ(read->secret, secret);
    // In order: a lower-case scheme, no dot, a 65-character secret, a 31-character id, an
    // upper-case secret, both parts empty, and no text at all.
    for (const std::string& bad :
         {"bearer " + id + "." + secret, "Bearer " + id + secret, "Bearer " + id + "." + secret + "0",
          "Bearer " + id.substr(1) + "." + secret, "Bearer " + id + "." + std::string(64, 'A'),
          std::string("Bearer ."), std::string()}) {
        EXPECT_FALSE(srv::ParseAuthorization(bad)) << bad;
    }
    const auto made = srv::NewCredentials();
    EXPECT_TRUE(srv::ParseAuthorization("Bearer " + made.accountId + "." + made.secret));
}

}  // namespace
