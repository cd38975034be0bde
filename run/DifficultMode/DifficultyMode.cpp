/*
 * Gives the modes their printable names, once through a switch and once as the name table that
 * EnumNames serves. The two lists are written out separately, so a new mode or a changed spelling
 * has to go into both.
 */
#include "run/DifficultMode/DifficultyMode.h"

#include "engine/core/Reflection.h"

std::string DifficultyModeName(DifficultyMode mode) {
    switch (mode) {
        case DifficultyMode::Vurlo:
            return "Vurlo";
        case DifficultyMode::Hayalet:
            return "Hayalet";
        case DifficultyMode::Kolay:
            return "Kolay";
        case DifficultyMode::Normal:
            return "Normal";
        case DifficultyMode::Zor:
            return "Zor";
        case DifficultyMode::Tehlikeli:
            return "Tehlikeli";
    }
    return std::to_string(static_cast<int32_t>(mode));
}

namespace engine {
const std::vector<std::pair<std::string, DifficultyMode>>& EnumNames<DifficultyMode>::Get() {
    // Built on the first call and kept from then on, so the returned reference stays valid between
    // calls.
    static const std::vector<std::pair<std::string, DifficultyMode>> names = {
        {"Vurlo", DifficultyMode::Vurlo}, {"Hayalet", DifficultyMode::Hayalet},
        {"Kolay", DifficultyMode::Kolay}, {"Normal", DifficultyMode::Normal},
        {"Zor", DifficultyMode::Zor},     {"Tehlikeli", DifficultyMode::Tehlikeli}};
    return names;
}
}  // namespace engine
