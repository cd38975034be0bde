/*
 * Turns a CarPartType into text in two ways: the names that stored data may use, and the Turkish
 * words the player reads.
 */
#include "world/CarParts/CarPartType.h"

const std::vector<std::pair<std::string, CarPartType>>& engine::EnumNames<CarPartType>::Get() {
    static const std::vector<std::pair<std::string, CarPartType>> names = {
        {"Tire", CarPartType::Tire},     {"Battery", CarPartType::Battery},
        {"Engine", CarPartType::Engine}, {"Key", CarPartType::Key},
        {"Gas", CarPartType::Gas},       {"EngineOil", CarPartType::EngineOil}};
    return names;
}

std::string CarPartDisplayName(CarPartType type) {
    switch (type) {
        case CarPartType::Tire:
            return "Lastik";
        case CarPartType::Battery:
            return "Akü";
        case CarPartType::Engine:
            return "Motor";
        case CarPartType::Key:
            return "Araba anahtarı";
        case CarPartType::Gas:
            return "Benzin";
        case CarPartType::EngineOil:
            return "Motor yağı";
    }
    // The switch has no default, so a number outside the enum, such as 9 read from a scene, ends
    // here.
    return "Parça";
}

std::string CarPartDisplayName(std::optional<CarPartType> type) {
    // An empty optional gets the same fallback word.
    return type ? CarPartDisplayName(*type) : "Parça";
}
