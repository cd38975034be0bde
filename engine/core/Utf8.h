// UTF-8 helpers for text that comes from outside (language files, stored strings, content).
//
//   std::string clean = Utf8::Sanitize(bytes);      // every bad sequence becomes U+FFFD
//   size_t pos = 0; char32_t cp = Utf8::Decode(clean, pos);
//
// Decoding is lenient like a browser's: each maximal invalid subsequence (a stray continuation byte,
// a truncated sequence, an overlong form, an encoded surrogate, anything above U+10FFFF) reads as one
// U+FFFD and decoding goes on after it, so the output of Sanitize is always valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Copy of `text` in which every invalid sequence is replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
    // Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF append U+FFFD.
    static void Append(std::string& out, char32_t cp);
    // Code point at byte offset `pos`, advancing `pos` past it (always by at least one byte while
    // pos < size). Returns U+FFFD for an invalid sequence and at or past the end.
    static char32_t Decode(std::string_view text, size_t& pos);
    // Number of code points as Decode counts them.
    static size_t Length(std::string_view text);

    // The Unicode White_Space property (tab, line breaks, spaces of every width, NEL, ...).
    static bool IsUnicodeWhitespace(char32_t cp);
    // General category Nd (decimal digits of every script), Unicode 15.0.
    static bool IsUnicodeDecimalDigit(char32_t cp);
};

}  // namespace engine
