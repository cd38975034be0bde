/*
 * Turns a patrol route into JSON text and back, and names the waypoints. Writing takes the route
 * as it stands. Reading checks the text step by step and hands a route back once the whole text
 * has passed, so one bad point refuses the entire route.
 */
#include "enemy/PatrolPaths/PatrolRoute.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

namespace {

// Leaves `out` as it was on failure. The range check runs on the double, before the narrowing to
// float: 1000000 passes, 1000000.5 is refused.
bool ReadCoordinate(const nlohmann::json& point, const char* name, float& out) {
    const auto it = point.find(name);
    if (it == point.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

// ordered_json keeps keys in the order they were added, so the text has pts before loop and x, y,
// z within a point.
std::string PatrolRoute::ToJson() const {
    nlohmann::ordered_json j;
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const engine::Vec3& p : pts) {
        nlohmann::ordered_json o;
        o["x"] = static_cast<double>(p.x);
        o["y"] = static_cast<double>(p.y);
        o["z"] = static_cast<double>(p.z);
        arr.push_back(std::move(o));
    }
    j["pts"] = std::move(arr);
    j["loop"] = loop;
    return j.dump();
}

std::optional<PatrolRoute> PatrolRoute::Parse(std::string_view json, std::string& error) {
    // The false argument turns off exceptions: malformed text comes back as a discarded value
    // instead.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const auto pts = j.find("pts");
    if (pts == j.end() || !pts->is_array()) {
        error = "no point list";
        return std::nullopt;
    }
    // Must come before the reserve below, which takes its size from the text.
    if (pts->size() > kMaxPoints) {
        error = engine::Format("{0} points, more than {1}", pts->size(), kMaxPoints);
        return std::nullopt;
    }
    PatrolRoute route;
    if (const auto loop = j.find("loop"); loop != j.end()) {
        if (!loop->is_boolean()) {
            error = "loop is not a boolean";
            return std::nullopt;
        }
        route.loop = loop->get<bool>();
    }
    route.pts.reserve(pts->size());
    for (const auto& p : *pts) {
        engine::Vec3 v;
        if (!p.is_object() || !ReadCoordinate(p, "x", v.x) || !ReadCoordinate(p, "y", v.y) ||
            !ReadCoordinate(p, "z", v.z)) {
            // The points accepted so far give the index of the bad one: if the third fails, the
            // message says point 2.
            error = engine::Format("point {0} is not three finite numbers", route.pts.size());
            return std::nullopt;
        }
        route.pts.push_back(v);
    }
    return route;
}

std::string WaypointName(size_t index) {
    return engine::Format("WP_{0:00}", index);
}
