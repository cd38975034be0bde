/*
 * Pairs the upgrade tracks with their text names in a table built on the first call.
 */
#include "player/Player/UpgradeType.h"

const std::vector<std::pair<std::string, UpgradeType>>& engine::EnumNames<UpgradeType>::Get() {
    static const std::vector<std::pair<std::string, UpgradeType>> names{
        {"Speed", UpgradeType::Speed},
        {"Invisibility", UpgradeType::Invisibility},
        {"Silence", UpgradeType::Silence}};
    return names;
}
