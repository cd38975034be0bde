// Text resources named without an extension, the way game code asks for them:
//
//   std::optional<std::string> table = Resources::LoadText("Localization/tr");
//
// Root by root, <root>/<name>.json, then <root>/<name>.txt, then <root>/<name> exactly. The text is
// valid UTF-8 (bad sequences become U+FFFD) and a leading byte-order mark is dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace engine
