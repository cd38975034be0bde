/*
 * Accepts a URL by length, then by its bytes, then by its prefix.
 */
#include "engine/device/UrlPolicy.h"

#include <cctype>

namespace engine {
namespace {

bool HasSchemeIgnoreCase(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        // Only the URL side is lowered, so `scheme` must be passed in lower case.
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

}  // namespace

bool UrlPolicy::IsOpenable(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so raw UTF-8 is allowed.
        if (u < 0x20 || u == 0x7F) return false;
    }
    return HasSchemeIgnoreCase(url, "http://") || HasSchemeIgnoreCase(url, "https://") ||
           HasSchemeIgnoreCase(url, "mailto:");
}

}  // namespace engine
