/*
 * Checks how mail links are built and which links may be opened. Tables of input and expected
 * output cover the escaping of query values and the URL policy, and whole links are compared
 * character by character. The two parts meet in one test, where a link made by MailtoLink::Build
 * must also pass UrlPolicy::IsOpenable.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/MailtoLink.h"
#include "engine/device/UrlPolicy.h"

using namespace engine;

namespace {

struct EscapeCase {
    const char* text;
    const char* escaped;
};

TEST(MailtoLink, QueryValuesArePercentEncoded) {
    // Escaping works on UTF-8 bytes, not characters: the dotless i is the bytes C4 B1 and becomes
    // %C4%B1. A space becomes %20 and a plus %2B, so neither can be mistaken for the other.
    const EscapeCase cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"two words", "two%20words"},
        {"1 + 1 = 2", "1%20%2B%201%20%3D%202"},
        {"a+b", "a%2Bb"},
        {"Oyun hatası", "Oyun%20hatas%C4%B1"},
        {"q?x=1&y=2#top", "q%3Fx%3D1%26y%3D2%23top"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"100%", "100%25"},
        {"-_.~", "-_.~"},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(MailtoLink::EscapeQueryValue(c.text), c.escaped) << c.text;
}

TEST(MailtoLink, BuildsTheWholeAddressAndNoPlusReachesTheMailApp) {
    const std::string link =
        MailtoLink::Build("help@example.test", "Destek talebi + soru", "Merhaba,\nbir sorum var.");
    EXPECT_EQ(
        link,
        "mailto:help@example.test?subject=Destek%20talebi%20%2B%20soru&body=Merhaba%2C%0Abir%20sorum%20var.");
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_TRUE(UrlPolicy::IsOpenable(link));
}

TEST(MailtoLink, AnAddressCannotAddFields) {
    // The ? and = inside the address are escaped while @ stays, which leaves the ? before subject
    // as the single raw one. Empty values still keep their fields.
    EXPECT_EQ(MailtoLink::Build("a@b.test?cc=x@y.test", "", ""),
              "mailto:a@b.test%3Fcc%3Dx@y.test?subject=&body=");
}

struct PolicyCase {
    const char* url;
    bool openable;
};

TEST(UrlPolicy, OnlyWebAndMailLinksAreOpened) {
    const PolicyCase cases[] = {
        {"https://example.test/page", true},
        {"HTTP://EXAMPLE.TEST/", true},
        {"mailto:a@b.test", true},
        {"market://details?id=com.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-https://example.test", false},
        {"https://", false},
        {"", false},
        {"https://example.test/\nsecond", false},
        {"https://example.test/\x7f", false},
        {"ftp://example.test/", false},
    };
    for (const PolicyCase& c : cases)
        EXPECT_EQ(UrlPolicy::IsOpenable(c.url), c.openable) << c.url;
    // The 21 characters of the prefix come on top of kMaxLength letters, so the link is too long
    // whatever the limit is set to.
    EXPECT_FALSE(UrlPolicy::IsOpenable("https://example.test/" + std::string(UrlPolicy::kMaxLength, 'a')));
}

}  // namespace
