// NavSettings: the project's navigation settings (content/Settings/Navigation.json): the agent the
// mesh is baked for, the voxel sizes of the bake, the layers whose static colliders are baked, and
// the named areas. The baker reads all of it; the game reads the area names.
//
//   {"areas": ["Walkable"],
//    "agent": {"radius": 0.4, "height": 1.9, "maxClimb": 0.4, "maxSlope": 40},
//    "voxels": {"cellSize": 0.1, "cellHeight": 0.05, "tileCells": 64},
//    "bakeLayers": ["Environment"]}
//
// Lengths are metres, the slope is degrees. Values outside sane ranges are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct NavAgentSettings {
    float radius = 0.4f;     // metres from the agent's centre to a wall
    float height = 1.9f;     // clearance needed above the floor, metres
    float maxClimb = 0.4f;   // highest step walked up, metres
    float maxSlope = 40.0f;  // steepest walkable floor, degrees
};

struct NavVoxelSettings {
    float cellSize = 0.1f;     // horizontal voxel size, metres
    float cellHeight = 0.05f;  // vertical voxel size, metres
    int tileCells = 64;        // tile side in cells; obstacles rebuild whole tiles
};

struct NavSettings {
    static constexpr const char* kContentPath = "Settings/Navigation.json";
    // The most areas a mesh can tell apart (a polygon's flags hold one bit per area).
    static constexpr int kMaxAreas = 16;

    std::vector<std::string> areas{"Walkable"};
    NavAgentSettings agent;
    NavVoxelSettings voxels;
    std::vector<std::string> bakeLayers{"Environment"};

    // The area's index, or -1 when no area has that name.
    int AreaIndex(std::string_view name) const;

    // Null, with `error` saying which value is wrong, when the JSON does not describe sane settings.
    static std::optional<NavSettings> FromJson(const nlohmann::json& json, std::string& error);
    // From the content file; the defaults above (with a log line) when it is missing or wrong.
    static NavSettings Load();
};

}  // namespace engine
