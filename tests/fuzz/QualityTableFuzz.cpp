// Fuzz harness for the quality table (Settings/Quality.json): a table that comes out has at least
// one level, a default inside the list and sane values in every level.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<engine::QualityTable> table =
        engine::QualityTable::Parse(fuzz::Text(data, size), error);
    fuzz::Require(table.has_value() == error.empty());
    if (!table) return 0;
    fuzz::Require(!table->levels.empty());
    fuzz::Require(table->defaultLevel >= 0 && table->defaultLevel < static_cast<int>(table->levels.size()));
    for (const engine::QualityLevel& level : table->levels) {
        fuzz::Require(!level.name.empty());
        fuzz::Require(std::isfinite(level.renderScale) && level.renderScale > 0.0f &&
                      level.renderScale <= 1.0f);
        fuzz::Require(level.maxObjectLights >= 0);
    }
    return 0;
}
