/*
 * Joins a mailto link from three parts, each passed through one byte-wise percent-encoder.
 */
#include "engine/device/MailtoLink.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
    // Explicit ASCII ranges keep the result independent of the C locale, unlike isalnum.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

std::string Escape(std::string_view text, bool keepAt) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC4 would be negative and index outside
        // kHex. As unsigned it splits into 12 and 4 and gives "%C4".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || (keepAt && c == '@')) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

}  // namespace

std::string MailtoLink::EscapeQueryValue(std::string_view text) {
    return Escape(text, false);
}

std::string MailtoLink::Build(std::string_view address, std::string_view subject, std::string_view body) {
    // The address is escaped too (keeping its '@'), so a stray '?' or '&' in it cannot add fields.
    return "mailto:" + Escape(address, true) + "?subject=" + EscapeQueryValue(subject) +
           "&body=" + EscapeQueryValue(body);
}

}  // namespace engine
