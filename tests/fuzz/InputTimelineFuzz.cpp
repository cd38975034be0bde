// Fuzz harness for input timelines (the --input files): any bytes give a timeline or an error text,
// never both, and every event read has a finite time and a frame from 0.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputTimeline.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<engine::InputTimeline> timeline =
        engine::ParseInputTimeline(fuzz::Text(data, size), error);
    fuzz::Require(timeline.has_value() == error.empty());
    if (timeline) {
        for (const engine::InputTimelineEvent& e : timeline->events) {
            fuzz::Require(std::isfinite(e.time) && e.time >= 0.0 && e.frame >= 0);
            fuzz::Require(std::isfinite(e.position.x) && std::isfinite(e.position.y));
        }
    }
    return 0;
}
