// PatrolRoute: a recorded patrol route as stored in the preferences store:
// {"pts": [{"x": 0, "y": 0, "z": 0}, ...], "loop": true}. Reading is strict: anything that is
// not exactly that shape, a number that is not finite, or more than kMaxPoints points is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct PatrolRoute {
    static constexpr size_t kMaxPoints = 1024;

    std::vector<engine::Vec3> pts;
    bool loop = true;

    std::string ToJson() const;
    // The route, or nothing with `error` saying why.
    static std::optional<PatrolRoute> Parse(std::string_view json, std::string& error);
};

// "WP_00", "WP_01", ... "WP_100".
std::string WaypointName(size_t index);
