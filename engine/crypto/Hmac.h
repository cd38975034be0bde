// Hmac: keyed message signatures over OpenSSL's libcrypto.
//
//   std::optional<std::string> sig = Hmac::Sha256Base64(key, message);   // 44 characters
//
// Neither the key nor the message is ever logged here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Hmac {
public:
    // HMAC-SHA256 of the bytes of `message` under the bytes of `key`, as standard Base64 with
    // padding; nothing when the library fails.
    static std::optional<std::string> Sha256Base64(std::string_view key, std::string_view message);
    // Standard Base64 with padding.
    static std::string Base64(std::string_view bytes);
};

}  // namespace engine
