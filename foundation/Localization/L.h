// L: the static text lookup game code uses. Never fails: without a localization service every
// lookup returns its key.
//
//   L::Tr("water.drained")                      -> the text in the current language
//   L::F("day.counter.max", day, maxDays)       -> "Gün 2/5" (composite format: {0}, {1:00}, ...)
//   L::TrOr(designerText, "water.drained")      -> designerText, or "#key" looked up, or the fallback key
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

class L {
public:
    static std::string Tr(std::string_view key);
    // Tr(key) used as a composite format pattern filled with `args`. Items that are malformed or
    // name a missing argument stay in the text as written.
    static std::string F(std::string_view key, std::span<const engine::FormatArg> args);
    template <class... A>
    static std::string F(std::string_view key, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return F(key, std::span<const engine::FormatArg>());
        } else {
            const engine::FormatArg list[] = {engine::FormatArg(args)...};
            return F(key, std::span<const engine::FormatArg>(list));
        }
    }
    // Tr(fallbackKey) when `overrideTextOrKey` is empty; Tr of the rest when it begins with '#';
    // otherwise the text itself.
    static std::string TrOr(std::string_view overrideTextOrKey, std::string_view fallbackKey);
};
