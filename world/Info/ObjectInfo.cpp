/*
 * Registers the info text and its importance as fields, and supplies the table that pairs each
 * importance level with its name, built once on first use.
 */
#include "world/Info/ObjectInfo.h"

#include "engine/core/Reflection.h"

const std::vector<std::pair<std::string, InfoImportance>>& engine::EnumNames<InfoImportance>::Get() {
    static const std::vector<std::pair<std::string, InfoImportance>> names = {
        {"Normal", InfoImportance::Normal},
        {"Important", InfoImportance::Important},
        {"Critical", InfoImportance::Critical}};
    return names;
}

ENGINE_COMPONENT(ObjectInfo) {
    type.Field("infoText", &ObjectInfo::infoText);
    type.Field("importance", &ObjectInfo::importance);
}
