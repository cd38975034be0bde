/*
 * Wraps OpenSSL's one-shot HMAC and its Base64 block encoder.
 */
#include "engine/crypto/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>
#include <vector>

namespace engine {

// The encoder takes an int length, so oversized input returns an empty string, just as empty input
// does. For 32 bytes the buffer is 4 * 11 + 1 = 45: 44 characters and the terminating NUL, which n
// leaves out.
std::string Hmac::Base64(std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX / 4)) return {};
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    return n < 0 ? std::string()
                 : std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

std::optional<std::string> Hmac::Sha256Base64(std::string_view key, std::string_view message) {
    if (key.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty view may hold a null pointer, so a literal stands in for it.
    const unsigned char* ok =
        HMAC(EVP_sha256(), key.empty() ? "" : key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    if (!ok || length != 32) return std::nullopt;
    return Base64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace engine
