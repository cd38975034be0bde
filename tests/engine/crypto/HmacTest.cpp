/*
 * Checks HMAC-SHA256 signatures in Base64 against known results, and the Base64 encoder by itself.
 */
#include "engine/crypto/Hmac.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Hmac, Sha256MatchesThePublishedVectorsInBase64) {
    struct Case {
        std::string key, message, base64;
    };
    const Case cases[] = {
        // RFC 4231 test case 2.
        {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},
        // RFC 4231 test case 1: twenty 0x0b bytes, "Hi There".
        {std::string(20, '\x0b'), "Hi There", "sDRMYdjbOFNcqK/OrwvxK4gdwgDJgz2nJuk3bC4yz/c="},
        {"", "", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0="},
    };
    for (const Case& c : cases) {
        // The result is optional, so it is asserted before being dereferenced.
        const std::optional<std::string> sig = Hmac::Sha256Base64(c.key, c.message);
        ASSERT_TRUE(sig) << c.message;
        EXPECT_EQ(*sig, c.base64) << c.message;
        // A SHA-256 digest has 32 bytes; Base64 turns each started group of three into four
        // characters, so 11 * 4 = 44.
        EXPECT_EQ(sig->size(), 44u);
    }
}

// One leftover byte gives two padding signs, two give one, and a full group of three gives none.
TEST(Hmac, Base64PadsToWholeQuads) {
    EXPECT_EQ(Hmac::Base64(""), "");
    EXPECT_EQ(Hmac::Base64("f"), "Zg==");
    EXPECT_EQ(Hmac::Base64("fo"), "Zm8=");
    EXPECT_EQ(Hmac::Base64("foo"), "Zm9v");
}

}  // namespace
