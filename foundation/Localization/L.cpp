/*
 * Passes text lookups to the localization service, with the key itself as the answer when there is
 * none.
 */
#include "foundation/Localization/L.h"

#include "foundation/Localization/LocalizationManager.h"

std::string L::Tr(std::string_view key) {
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) return m->Get(key);
    return std::string(key);
}

std::string L::F(std::string_view key, std::span<const engine::FormatArg> args) {
    return engine::Format(Tr(key), args);
}

std::string L::TrOr(std::string_view overrideTextOrKey, std::string_view fallbackKey) {
    if (overrideTextOrKey.empty()) return Tr(fallbackKey);
    // "#menu.play" looks up "menu.play"; a lone "#" gives an empty text.
    if (overrideTextOrKey.front() == '#') return Tr(overrideTextOrKey.substr(1));
    return std::string(overrideTextOrKey);
}
