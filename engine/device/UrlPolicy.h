// UrlPolicy: which URLs the desktop hands to the system's opener: http, https and mailto only,
// without control characters, at most kMaxLength bytes. Everything else (file:, javascript:, a
// store's app scheme, an argument that looks like an option) is refused.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class UrlPolicy {
public:
    static constexpr size_t kMaxLength = 8192;
    static bool IsOpenable(std::string_view url);
};

}  // namespace engine
