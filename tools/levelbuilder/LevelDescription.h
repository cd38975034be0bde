// LevelDescription: a level as designers write it (content/Levels/<Name>.json), before it becomes a
// scene. Units are metres and degrees; X is east, Y up, Z north. Plain data, read by LevelParser and
// turned into scene objects by LevelBuilder.
//
// {
//   "name": "TestLevel",                       // the scene's name (default: the file's name)
//   "settings": {"ambientColor": [r, g, b], "fog": {...}},   // copied into the scene as is
//   "defaults": {"wallHeight": 3, "wallThickness": 0.2, "slabThickness": 0.2,
//                "floorThickness": 0.2, "ceilingThickness": 0.2,   // default: slabThickness
//                "material": "Concrete", "layer": "Environment"},
//   "rooms": [{"name": "Hall", "min": [x, z], "max": [x, z], "floorY": 0, "height": 3,
//              "floor": "Wood", "ceiling": "Concrete", "walls": "Concrete",   // null: none
//              "omitWalls": ["east"],                                        // shared with a neighbour
//              "openings": [{"wall": "north", "offset": 0, "width": 1, "height": 2.1, "bottom": 0}],
//              // offset: the opening's centre along the wall, from the room's centre line
//              "floorThickness": 0.1, "ceilingThickness": 0.16,   // default: the level's slabs
//              "floorHoles": [{"min": [x, z], "max": [x, z]}],    // stairwells, hatches (x, z of
//              "ceilingHoles": [{"min": [x, z], "max": [x, z]}],  // the level, not of the room)
//              "pits": [{"name": "Pool", "min": [x, z], "max": [x, z], "depth": 1.5,
//                        "floor": "Concrete", "walls": "Concrete"}]}],
//              // a pit: a hole in the floor with walls and a bottom `depth` metres below it
//   "walls":   [{"name": "Fence", "from": [x, z], "to": [x, z], "baseY": 0, "height": 1,
//                "thickness": 0.2, "material": "Wood",
//                "openings": [{"offset": 2, "width": 1, "height": 2.1, "bottom": 0}]}],
//                // offset: the opening's centre, from `from`
//   "boxes":   [{"name": "Crate", "center": [x, y, z], "size": [x, y, z], "yaw": 0, "material": "Wood"}],
//   "ramps":   [{"name": "Ramp", "from": [x, y, z], "to": [x, y, z], "width": 2, "thickness": 0.2}],
//              // from/to: the middle of the walking surface's low and high ends
//   "stairs":  [{"name": "Stairs", "from": [x, y, z], "direction": "north", "steps": 6,
//                "rise": 0.18, "run": 0.3, "width": 1.2}],   // from: the middle of the first step's front
//   "pillars": [{"name": "Pillar", "at": [x, z], "baseY": 0, "height": 3, "size": 0.4,
//                "shape": "Box"}],                          // or "Cylinder"
//   "lights":  [{"name": "Lamp", "type": "Point", "position": [x, y, z], "rotation": [pitch, yaw, roll],
//                "color": [r, g, b], "intensity": 1, "range": 10, "spotAngle": 30}],
//   "spawns":  [{"name": "PlayerSpawn", "position": [x, y, z], "yaw": 0, "camera": true,
//                "eyeHeight": 1.6, "cameraComponents": [{"type": "..."}]}],
//   "markers": [{"name": "ExitDoor", "position": [x, y, z], "yaw": 0, "tag": "Untagged",
//                "components": [{"type": "..."}]},
//               {"group": "Doors", "markers": [{"name": "Door_Hall_Study", ...}]}]
//              // a group becomes Markers/<group>/<name>; spawns stay directly under Markers
// }
//
// The house (content/Levels/House.json) names its markers so that later content can be placed at
// them by path ("at": "Markers/Doors/Door_Hall_Kitchen" in a composition); each stands on the floor
// unless it says otherwise:
//   Markers/PlayerSpawn                   the player's spawn (with the level's camera)
//   Markers/Doors/Door_<From>_<To>        every doorway between two rooms, at the opening's centre
//                                         on its floor (the sill for a raised one), facing from
//                                         <From> into <To>; Hatch_Attic: the hatch in the attic floor
//   Markers/Enemy/EnemySpawn, Patrol_Ground_NN, Patrol_Basement_NN
//                                         the enemy's spawn and its two routes, in walking order
//   Markers/HideSpots/Hide_<Room>         where a closet, wardrobe, cabinet or locker stands, facing
//                                         the way its door opens
//   Markers/Items/Item_<Room>_<What>[_NN] where an item lies (on a table or shelf: at its top)
//   Markers/Fixtures/Drawer_<Room>_NN, Puzzle_<Room>_<What>[_NN], Hazard_<Room>[_NN],
//                    Zone_<Room>_<What>, Car_<Room>
//                                         fixed things: drawers (facing out of their front), keypad,
//                                         valves, generator, lever, gear board, saws, the pit's
//                                         bottom centre, the water's floor, the car (facing forward)
//   Markers/Coins/Coin_<Room>_NN          coin points
// Room names are the level's own ("UpperCorridor", "CellarStairs", "ValveRoom", ...).
//
// Materials are physics material names ("Concrete", "Wood", ...); surfaces draw with the render
// material "Materials/<Name>" and their colliders carry the name for footsteps. Directions are
// "north", "east", "south", "west" or a yaw in degrees (0 faces north, 90 east).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace levelbuilder {

using engine::Vec2;
using engine::Vec3;

struct Opening {
    std::string wall;  // rooms only: "north", "east", "south" or "west"
    float offset = 0;
    float width = 1;
    float height = 2.1f;
    float bottom = 0;
};

// A rectangle on the ground plan: x, z in the level's coordinates.
struct PlanRect {
    Vec2 min{0.0f}, max{0.0f};
};

// A pit sunk into a room's floor (a pool, a trench): the floor is cut away over `area`, walls line
// the hole and a bottom slab closes it `depth` metres below the floor's top.
struct Pit {
    std::string name;
    PlanRect area;
    float depth = 1;
    std::string floor, walls;
};

struct Room {
    std::string name;
    Vec2 min{0.0f}, max{0.0f};  // x, z of the inside
    float floorY = 0;
    float height = 3;
    float wallThickness = 0.2f;
    float floorThickness = 0.2f;    // the floor slab, below floorY
    float ceilingThickness = 0.2f;  // the ceiling slab, above floorY + height
    std::optional<std::string> floor, ceiling, walls;
    std::vector<std::string> omitWalls;
    std::vector<Opening> openings;
    std::vector<PlanRect> floorHoles, ceilingHoles;
    std::vector<Pit> pits;
};

struct Wall {
    std::string name;
    Vec2 from{0.0f}, to{0.0f};
    float baseY = 0;
    float height = 3;
    float thickness = 0.2f;
    std::string material;
    std::vector<Opening> openings;
};

struct Block {
    std::string name;
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    float yaw = 0;
    std::string material;
};

struct Ramp {
    std::string name;
    Vec3 from{0.0f}, to{0.0f};
    float width = 2;
    float thickness = 0.2f;
    std::string material;
};

struct Stairs {
    std::string name;
    Vec3 from{0.0f};
    float yaw = 0;
    int steps = 1;
    float rise = 0.18f;
    float run = 0.3f;
    float width = 1.2f;
    std::string material;
};

struct Pillar {
    std::string name;
    Vec2 at{0.0f};
    float baseY = 0;
    float height = 3;
    float size = 0.4f;  // width of a box pillar, diameter of a cylinder
    bool cylinder = false;
    std::string material;
};

struct LevelLight {
    std::string name;
    std::string type = "Point";
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  // pitch, yaw, roll
    std::vector<float> color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
};

struct Marker {
    std::string name;
    std::string group;  // "": directly under "Markers"
    Vec3 position{0.0f};
    float yaw = 0;
    std::string tag = "Untagged";
    bool camera = false;  // spawns: put the main camera here
    float eyeHeight = 1.6f;
    nlohmann::json components = nlohmann::json::array();  // passed through to the object
};

struct LevelDescription {
    std::string name;
    nlohmann::json settings = nlohmann::json::object();
    float slabThickness = 0.2f;
    int layer = 0;
    std::vector<Room> rooms;
    std::vector<Wall> walls;
    std::vector<Block> boxes;
    std::vector<Ramp> ramps;
    std::vector<Stairs> stairs;
    std::vector<Pillar> pillars;
    std::vector<LevelLight> lights;
    std::vector<Marker> spawns;
    std::vector<Marker> markers;
};

}  // namespace levelbuilder
