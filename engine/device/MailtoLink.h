// MailtoLink: builds "mailto:" addresses whose subject and body reach the mail app exactly as
// written. Every byte outside A-Z a-z 0-9 - _ . ~ is percent-encoded, so a space is "%20" and a
// "+" is "%2B" (mail apps read a bare "+" as a space).
//
//   MailtoLink::Build("help@example.test", "Oyun hatası", "1 + 1")
//   -> "mailto:help@example.test?subject=Oyun%20hatas%C4%B1&body=1%20%2B%201"
#pragma once

#include <string>
#include <string_view>

namespace engine {

class MailtoLink {
public:
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string Build(std::string_view address, std::string_view subject, std::string_view body);
    // Percent-encodes a query value (UTF-8 bytes as %XX, upper-case hex); empty stays empty.
    static std::string EscapeQueryValue(std::string_view text);
};

}  // namespace engine
