/*
 * Turns a level description into scene JSON in two stages: geometry functions cut rooms, walls,
 * slabs, pits, ramps and stairs into plain Piece values, and SceneWriter turns those into objects
 * with ids, transforms, renderers and colliders. BuildScene drives both and passes one SceneWriter
 * through the whole scene, so the order of its calls decides the ids. Geometry that does not fit
 * throws BuildError, which LevelBuilder::Build turns into its error text. Build also searches the
 * finished tree for infinite or NaN numbers before it hands the scene out.
 */
#include "tools/levelbuilder/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace levelbuilder {
namespace {

using Json = nlohmann::ordered_json;
using engine::Quat;
namespace math = engine::math;

// In metres, the same tenth of a millimetre that Round keeps. Fit checks forgive this much, and
// parts or grid cells thinner than this are dropped.
constexpr float kEpsilon = 1e-4f;

// Thrown by the geometry functions for a level that does not fit together. Build catches this type
// alone, so other exceptions, such as those of the JSON library, pass on to its caller.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Four decimals (a tenth of a millimetre) keep the file short and stable from build to build.
double Round(float v) {
    const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    // A small negative such as -0.00003 rounds to -0.0, which would be written with its sign; the
    // comparison holds for both zeros and yields plain 0.0. NaN and infinity come through
    // unchanged, and HasNonFiniteNumber relies on that to find them.
    return r == 0.0 ? 0.0 : r;
}
Json Array(const Vec3& v) {
    return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// One box or cylinder of level geometry.
struct Piece {
    std::string name;
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    Quat rotation{1, 0, 0, 0};
    std::string material;
    bool cylinder = false;
};

// Hands out object ids from one counter starting at 1. Use a single writer per scene, or ids would
// repeat.
class SceneWriter {
public:
    explicit SceneWriter(int layer) : layer_(layer) {}

    Json Object(const std::string& name) { return Json{{"id", nextId_++}, {"name", name}}; }

    // The children are complete before this runs, so a group's id is higher than those of the
    // objects inside it.
    Json Group(const std::string& name, Json children) {
        Json group = Object(name);
        group["children"] = std::move(children);
        return group;
    }

    // Size goes into the object's scale while mesh and collider keep their unit dimensions, so the
    // two cannot drift apart. The renderer takes the material with the "Materials/" prefix, the
    // collider the bare name. A piece that is practically unrotated gets no rotation key.
    Json Surface(const Piece& p) {
        Json o = Object(p.name);
        o["layer"] = layer_;
        o["position"] = Array(p.center);
        if (math::Angle(p.rotation, Quat(1, 0, 0, 0)) > 1e-3f)
            o["rotation"] = Array(math::EulerAngles(p.rotation));
        const std::string render = "Materials/" + p.material;
        // Height is halved for the 2 m unit mesh: a cylinder 3 m high and 0.4 m across gets the
        // scale 0.4, 1.5, 0.4.
        if (p.cylinder) {
            // The unit cylinder is 2 m tall and 1 m across, like the capsule collider that stands in for it.
            o["scale"] = Array({p.size.x, p.size.y / 2.0f, p.size.z});
            o["components"] =
                Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "Cylinder"}, {"material", render}},
                             Json{{"type", "CapsuleCollider"},
                                  {"radius", 0.5},
                                  {"height", 2.0},
                                  {"material", p.material}}});
        } else {
            o["scale"] = Array(p.size);
            o["components"] =
                Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"material", render}},
                             Json{{"type", "BoxCollider"},
                                  {"size", Json::array({1.0, 1.0, 1.0})},
                                  {"material", p.material}}});
        }
        return o;
    }

private:
    int layer_;
    int nextId_ = 1;
};

Quat Yaw(float degrees) {
    return math::Euler(0, degrees, 0);
}

// A wall from `a` to `b` (x, z), cut around its openings (centres measured from `a`).
std::vector<Piece> WallPieces(const std::string& name, Vec2 a, Vec2 b, float baseY, float height,
                              float thickness, const std::string& material, std::vector<Opening> openings) {
    // Positions along the wall are distances u from `a`, heights v are measured from baseY.
    // LookRotation turns local Z onto the wall's direction, which is why a piece's size is
    // thickness in x, height in y and length in z.
    const Vec3 start(a.x, baseY, a.y);
    const Vec3 along = Vec3(b.x, baseY, b.y) - start;
    const float length = math::Magnitude(along);
    const Vec3 dir = along / length;
    const Quat rotation = math::LookRotation(dir);
    // The cursor below needs the openings in order along the wall. This sorts the function's own
    // copy, so the numbers in part names and error messages follow the position along the wall,
    // not the order in the level.
    std::sort(openings.begin(), openings.end(),
              [](const Opening& x, const Opening& y) { return x.offset < y.offset; });

    std::vector<Piece> pieces;
    auto add = [&](const std::string& part, float u0, float u1, float v0, float v1) {
        // Lets the loop add every part without special cases: a doorway with bottom 0 gets no
        // sill, and an opening flush with the wall's end or top gets no segment or lintel there.
        if (u1 - u0 < kEpsilon || v1 - v0 < kEpsilon) return;
        Piece p;
        p.name = part;
        p.center = start + dir * ((u0 + u1) / 2) + Vec3(0, (v0 + v1) / 2, 0);
        p.size = Vec3(thickness, v1 - v0, u1 - u0);
        p.rotation = rotation;
        p.material = material;
        pieces.push_back(p);
    };
    // The cursor is the end of the last opening handled. Take a wall 4 m long and 3 m high with a
    // door at offset 1.5, 1 m wide and 2.1 m high: u0 is 1 and u1 is 2, so Segment1 covers 0 to 1,
    // Lintel1 covers 1 to 2 from height 2.1 to 3, and Segment2 covers 2 to 4.
    float cursor = 0;
    int index = 0;
    for (const Opening& o : openings) {
        ++index;
        const float u0 = o.offset - o.width / 2, u1 = o.offset + o.width / 2;
        const float top = o.bottom + o.height;
        const std::string which = name + ": opening " + std::to_string(index);
        if (u0 < -kEpsilon || u1 > length + kEpsilon)
            throw BuildError(which + " does not fit along the wall");
        if (top > height + kEpsilon) throw BuildError(which + " reaches above the wall");
        // Openings that merely touch pass, and the empty segment between them is dropped by `add`.
        if (u0 < cursor - kEpsilon) throw BuildError(which + " overlaps the one before it");
        add(name + ".Segment" + std::to_string(index), cursor, u0, 0, height);
        add(name + ".Sill" + std::to_string(index), u0, u1, 0, o.bottom);
        add(name + ".Lintel" + std::to_string(index), u0, u1, top, height);
        cursor = u1;
    }
    // A wall without openings stays one piece under its own name, with no ".Segment" suffix.
    add(openings.empty() ? name : name + ".Segment" + std::to_string(index + 1), cursor, length, 0, height);
    return pieces;
}

// A horizontal slab over `area` between heights y0 and y1, cut around `holes` (each must overlap
// the slab). The slab is split on a grid at the holes' edges; solid cells are merged into strips
// along x, then strips of equal extent into blocks along z, so one hole costs at most four pieces.
std::vector<Piece> SlabPieces(const std::string& name, const PlanRect& area, float y0, float y1,
                              const std::string& material, const std::vector<PlanRect>& holes,
                              const std::string& what) {
    std::vector<PlanRect> cut;
    for (size_t i = 0; i < holes.size(); ++i) {
        PlanRect h = holes[i];
        // Holes are trimmed to the slab, so one that sticks out over an edge is cut only as far as
        // the slab goes. A hole entirely outside ends up with max below min and is caught by the
        // next check.
        h.min = glm::max(h.min, area.min);
        h.max = glm::min(h.max, area.max);
        if (h.max.x - h.min.x < kEpsilon || h.max.y - h.min.y < kEpsilon)
            throw BuildError(what + " hole " + std::to_string(i + 1) + " lies outside it");
        cut.push_back(h);
    }
    auto slab = [&](const std::string& part, Vec2 lo, Vec2 hi) {
        return Piece{part,
                     {(lo.x + hi.x) / 2, (y0 + y1) / 2, (lo.y + hi.y) / 2},
                     {hi.x - lo.x, y1 - y0, hi.y - lo.y},
                     {1, 0, 0, 0},
                     material};
    };
    // An uncut slab keeps the plain name; ".PartN" names appear only where there are holes.
    if (cut.empty()) return {slab(name, area.min, area.max)};

    std::vector<float> xs{area.min.x, area.max.x}, zs{area.min.y, area.max.y};
    for (const PlanRect& h : cut) {
        xs.insert(xs.end(), {h.min.x, h.max.x});
        zs.insert(zs.end(), {h.min.y, h.max.y});
    }
    // Sorting must come first, since std::unique compares neighbours only and the difference b - a
    // has to be non-negative. Edges closer than kEpsilon collapse into the lowest of them, which
    // avoids sliver cells.
    auto unique = [](std::vector<float>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return b - a < kEpsilon; }), v.end());
    };
    unique(xs);
    unique(zs);
    // The hole edges are themselves grid lines, so a cell lies either inside a hole or outside it,
    // and testing its centre is enough. Overlapping holes need no special care.
    auto solid = [&](size_t ix, size_t iz) {
        const Vec2 c((xs[ix] + xs[ix + 1]) / 2, (zs[iz] + zs[iz + 1]) / 2);
        return std::none_of(cut.begin(), cut.end(), [&](const PlanRect& h) {
            return c.x > h.min.x && c.x < h.max.x && c.y > h.min.y && c.y < h.max.y;
        });
    };
    struct Strip {
        size_t x0, x1, z0, z1;  // grid lines
    };
    // `open` holds the strips that end at the current row's lower grid line and may still grow;
    // `done` holds finished blocks. For a slab from 0 to 4 both ways with a hole from 1 to 2 both
    // ways, the grid lines are 0, 1, 2, 4: the first row gives one full strip, the second one
    // strip on each side of the hole, the third a full strip again, four pieces in all.
    std::vector<Strip> done, open;
    for (size_t iz = 0; iz + 1 < zs.size(); ++iz) {
        std::vector<Strip> row;
        for (size_t ix = 0; ix + 1 < xs.size(); ++ix) {
            if (!solid(ix, iz)) continue;
            // The last strip of the row ends where this cell begins, so it is widened. A hole cell
            // in between leaves a gap in the indices and forces a new strip.
            if (!row.empty() && row.back().x1 == ix) {
                row.back().x1 = ix + 1;
            } else {
                row.push_back({ix, ix + 1, iz, iz + 1});
            }
        }
        std::vector<Strip> next;
        for (Strip& r : row) {
            // A strip grows in z only if the previous row had one with exactly the same x extent.
            // It then takes over that strip's start and removes it from `open`, so that it is not
            // also emitted as a block of its own.
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Strip& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
            if (same != open.end()) {
                r.z0 = same->z0;
                open.erase(same);
            }
            next.push_back(r);
        }
        // What is left in `open` found no continuation in this row and is finished. Replacing
        // `open` afterwards keeps it limited to strips of the row just handled.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    // Strips finish in an order that depends on the merging; sorting by z, then x, ties the part
    // numbers to position.
    std::sort(done.begin(), done.end(),
              [](const Strip& a, const Strip& b) { return a.z0 != b.z0 ? a.z0 < b.z0 : a.x0 < b.x0; });
    std::vector<Piece> pieces;
    for (const Strip& d : done)
        pieces.push_back(slab(name + ".Part" + std::to_string(pieces.size() + 1), {xs[d.x0], zs[d.z0]},
                              {xs[d.x1], zs[d.z1]}));
    return pieces;
}

// A pit's lining: walls around the hole from its bottom up to the underside of the room's floor,
// and a bottom slab under hole and walls.
std::vector<Piece> PitPieces(const Room& room, const Pit& pit) {
    const float t = room.wallThickness;
    const PlanRect& a = pit.area;
    // The pit has to lie within the room's inner area, not merely overlap the floor slab, which
    // may reach out under the walls.
    if (a.min.x < room.min.x - kEpsilon || a.min.y < room.min.y - kEpsilon ||
        a.max.x > room.max.x + kEpsilon || a.max.y > room.max.y + kEpsilon)
        throw BuildError(room.name + ": pit " + pit.name + " reaches outside the room");
    // Otherwise the lining between the pit's bottom and the floor's underside would have no
    // height.
    if (pit.depth <= room.floorThickness + kEpsilon)
        throw BuildError(room.name + ": pit " + pit.name + " is not deeper than the floor is thick");
    // With floorY 0, depth 1.5 and a 0.2 m floor, the walls run from -1.5 to -0.2, so they are 1.3
    // m high and centred at -0.85, and the bottom slab lies between -1.7 and -1.5.
    const float bottom = room.floorY - pit.depth, top = room.floorY - room.floorThickness;
    const float midY = (bottom + top) / 2, h = top - bottom;
    const float w = a.max.x - a.min.x, d = a.max.y - a.min.y;
    const float cx = (a.min.x + a.max.x) / 2, cz = (a.min.y + a.max.y) / 2;
    const Quat none{1, 0, 0, 0};
    // The walls stand outside the hole, so the opening keeps its full area. The north and south
    // ones are longer by a thickness at each end and fill the corners, while the east and west
    // ones span only the hole's depth in z; that way no two walls overlap.
    return {
        {pit.name + ".Bottom",
         {cx, bottom - room.floorThickness / 2, cz},
         {w + 2 * t, room.floorThickness, d + 2 * t},
         none,
         pit.floor},
        {pit.name + ".NorthWall", {cx, midY, a.max.y + t / 2}, {w + 2 * t, h, t}, none, pit.walls},
        {pit.name + ".SouthWall", {cx, midY, a.min.y - t / 2}, {w + 2 * t, h, t}, none, pit.walls},
        {pit.name + ".EastWall", {a.max.x + t / 2, midY, cz}, {t, h, d}, none, pit.walls},
        {pit.name + ".WestWall", {a.min.x - t / 2, midY, cz}, {t, h, d}, none, pit.walls},
    };
}

// Collects the room's floor, ceiling, pit linings and walls, in that order. The floor is cut for
// the pits before PitPieces checks them, so a pit that misses the floor slab altogether is
// reported as a floor hole, numbered after the room's own floor holes.
std::vector<Piece> RoomPieces(const Room& room) {
    std::vector<Piece> pieces;
    const float t = room.wallThickness;
    const Vec2 lo = room.min, hi = room.max;
    const Vec2 mid = (lo + hi) * 0.5f;
    // True when the side is not listed in omitWalls. It does not look at room.walls, so a room
    // without any walls still gets its slabs widened on the sides that are not listed.
    auto has = [&room](const char* side) {
        return std::find(room.omitWalls.begin(), room.omitWalls.end(), side) == room.omitWalls.end();
    };
    auto append = [&pieces](std::vector<Piece> more) {
        for (Piece& p : more)
            pieces.push_back(std::move(p));
    };
    // Floors and ceilings reach under the room's own walls, not under a neighbour's.
    const PlanRect slab{{lo.x - (has("west") ? t : 0), lo.y - (has("south") ? t : 0)},
                        {hi.x + (has("east") ? t : 0), hi.y + (has("north") ? t : 0)}};
    // A copy, because pits cut the floor just as plain holes do but must not be added to the
    // caller's room.
    std::vector<PlanRect> floorHoles = room.floorHoles;
    for (const Pit& pit : room.pits)
        floorHoles.push_back(pit.area);
    if (room.floor)
        append(SlabPieces("Floor", slab, room.floorY - room.floorThickness, room.floorY, *room.floor,
                          floorHoles, room.name + ": floor"));
    else if (!floorHoles.empty())
        throw BuildError(room.name + ": a room without a floor has floor holes or pits");
    if (room.ceiling) {
        const float underside = room.floorY + room.height;
        append(SlabPieces("Ceiling", slab, underside, underside + room.ceilingThickness, *room.ceiling,
                          room.ceilingHoles, room.name + ": ceiling"));
    } else if (!room.ceilingHoles.empty()) {
        throw BuildError(room.name + ": a room without a ceiling has ceiling holes");
    }
    // Pits come before the early return below, so a room without walls still gets their linings.
    for (const Pit& pit : room.pits)
        append(PitPieces(room, pit));
    if (!room.walls) return pieces;

    struct Side {
        const char* name;
        const char* piece;
        Vec2 from, to;
        float origin;  // where `offset` 0 lies along the wall, from `from`
    };
    // North and south walls cover the corners, where the room has its east and west walls.
    const float cornerWest = has("west") ? t : 0, cornerEast = has("east") ? t : 0;
    // Each wall's centre line lies half a thickness outside the room, which puts its inner face on
    // the room's edge. The origin converts offsets from the room's centre line: for x from 0 to 4,
    // walls 0.2 thick and both corners covered, the north wall starts at -0.2 and its origin is
    // 2.2, so offset 0 lands at x = 2. Positive offsets go east on the north and south walls, and
    // north on the other two.
    const Side sides[] = {
        {"north",
         "NorthWall",
         {lo.x - cornerWest, hi.y + t / 2},
         {hi.x + cornerEast, hi.y + t / 2},
         mid.x - (lo.x - cornerWest)},
        {"south",
         "SouthWall",
         {lo.x - cornerWest, lo.y - t / 2},
         {hi.x + cornerEast, lo.y - t / 2},
         mid.x - (lo.x - cornerWest)},
        {"east", "EastWall", {hi.x + t / 2, lo.y}, {hi.x + t / 2, hi.y}, mid.y - lo.y},
        {"west", "WestWall", {lo.x - t / 2, lo.y}, {lo.x - t / 2, hi.y}, mid.y - lo.y},
    };
    for (const Side& side : sides) {
        std::vector<Opening> openings;
        for (const Opening& o : room.openings) {
            if (o.wall != side.name) continue;
            Opening placed = o;
            // WallPieces measures from the wall's start, so the offset is shifted on a copy.
            placed.offset = side.origin + o.offset;
            openings.push_back(placed);
        }
        // An opening in an omitted wall is an error, not silently dropped: the neighbour that
        // draws the shared wall has to declare it.
        if (!has(side.name)) {
            if (!openings.empty())
                throw BuildError(room.name + ": the " + std::string(side.name) +
                                 " wall is omitted but has openings");
            continue;
        }
        for (Piece& p : WallPieces(side.piece, side.from, side.to, room.floorY, room.height, t, *room.walls,
                                   std::move(openings)))
            pieces.push_back(std::move(p));
    }
    return pieces;
}

// `from` and `to` lie on the walking surface, so the box is pushed down by half its thickness
// along its own tilted normal, not straight down. From (0, 0, 0) to (0, 3, 4) with thickness 0.2,
// the length is 5, the normal (0, 0.8, -0.6) and the centre (0, 1.42, 2.06).
Piece RampPiece(const Ramp& r) {
    const Vec3 along = r.to - r.from;
    const float length = math::Magnitude(along);
    const Quat rotation = math::LookRotation(along / length);
    const Vec3 normal = rotation * Vec3(0, 1, 0);
    return {r.name,
            (r.from + r.to) * 0.5f - normal * (r.thickness / 2),
            {r.width, r.thickness, length},
            rotation,
            r.material};
}

// Every step is one run deep and as tall as its tread is high above the base. With rise 0.18 and
// run 0.3, the third step is 0.54 high and its centre lies 0.75 forward and 0.27 up from `from`.
// Zero steps give an empty list.
std::vector<Piece> StairPieces(const Stairs& s) {
    // Solid blocks from the base up to each tread, so nothing hides under the steps.
    std::vector<Piece> pieces;
    const Quat rotation = Yaw(s.yaw);
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    for (int i = 0; i < s.steps; ++i) {
        const float top = s.rise * static_cast<float>(i + 1);
        pieces.push_back({s.name + ".Step" + std::to_string(i + 1),
                          s.from + forward * (s.run * (static_cast<float>(i) + 0.5f)) + Vec3(0, top / 2, 0),
                          {s.width, top, s.run},
                          rotation,
                          s.material});
    }
    return pieces;
}

// The same fields are written for every light type, so a point light carries a spotAngle too.
Json LightObject(SceneWriter& w, const LevelLight& l) {
    Json o = w.Object(l.name);
    o["position"] = Array(l.position);
    o["rotation"] = Array(l.rotation);
    Json color = Json::array();
    for (float c : l.color)
        color.push_back(Round(c));
    o["components"] = Json::array({Json{{"type", "Light"},
                                        {"lightType", l.type},
                                        {"color", color},
                                        {"intensity", Round(l.intensity)},
                                        {"range", Round(l.range)},
                                        {"spotAngle", Round(l.spotAngle)}}});
    return o;
}

Json MarkerObject(SceneWriter& w, const Marker& m) {
    Json o = w.Object(m.name);
    o["tag"] = m.tag;
    o["position"] = Array(m.position);
    o["rotation"] = Array({0, m.yaw, 0});
    // A camera spawn's components belong on the camera; CameraObject adds them there, and leaving
    // them off here keeps them from appearing twice.
    if (!m.camera && !m.components.empty()) o["components"] = Json(m.components);
    return o;
}

// Places the camera above the spawn point by the eye height, so a spawn on a floor at y = 0 with
// the default 1.6 puts it at y = 1.6. The spawn's own components follow the Camera component in
// the list.
Json CameraObject(SceneWriter& w, const Marker& spawn) {
    Json o = w.Object("Main Camera");
    o["tag"] = "MainCamera";
    o["position"] = Array(spawn.position + Vec3(0, spawn.eyeHeight, 0));
    o["rotation"] = Array({0, spawn.yaw, 0});
    Json components = Json::array({Json{{"type", "Camera"},
                                        {"fieldOfView", 60},
                                        {"nearClipPlane", 0.1},
                                        {"farClipPlane", 200},
                                        {"clearColor", Json::array({0, 0, 0, 1})},
                                        {"depth", 0}}});
    for (const auto& c : spawn.components)
        components.push_back(Json(c));
    o["components"] = std::move(components);
    return o;
}

// Objects get their ids in the order they are created here, so reordering these loops renumbers
// the scene. The output has three top-level groups, Geometry, Lights and Markers, followed by the
// camera if a spawn asks for one.
Json BuildScene(const LevelDescription& level) {
    SceneWriter w(level.layer);
    Json geometry = Json::array();
    auto surfaces = [&w](const std::vector<Piece>& pieces) {
        Json list = Json::array();
        for (const Piece& p : pieces)
            list.push_back(w.Surface(p));
        return list;
    };
    for (const Room& room : level.rooms)
        geometry.push_back(w.Group(room.name, surfaces(RoomPieces(room))));
    for (const Wall& wall : level.walls) {
        std::vector<Opening> openings = wall.openings;
        const std::vector<Piece> pieces = WallPieces(wall.name, wall.from, wall.to, wall.baseY, wall.height,
                                                     wall.thickness, wall.material, openings);
        // A lone piece goes straight under Geometry; a wall cut into several gets a group named
        // after it.
        if (pieces.size() == 1) {
            geometry.push_back(w.Surface(pieces.front()));
        } else {
            geometry.push_back(w.Group(wall.name, surfaces(pieces)));
        }
    }
    for (const Block& b : level.boxes)
        geometry.push_back(w.Surface({b.name, b.center, b.size, Yaw(b.yaw), b.material}));
    for (const Ramp& r : level.ramps)
        geometry.push_back(w.Surface(RampPiece(r)));
    for (const Stairs& s : level.stairs)
        geometry.push_back(w.Group(s.name, surfaces(StairPieces(s))));
    for (const Pillar& p : level.pillars)
        geometry.push_back(w.Surface({p.name,
                                      {p.at.x, p.baseY + p.height / 2, p.at.y},
                                      {p.size, p.height, p.size},
                                      {1, 0, 0, 0},
                                      p.material,
                                      p.cylinder}));

    Json lights = Json::array();
    for (const LevelLight& l : level.lights)
        lights.push_back(LightObject(w, l));
    Json markers = Json::array();
    for (const Marker& m : level.spawns)
        markers.push_back(MarkerObject(w, m));
    // Grouped markers go under one object per group, in the order the groups first appear.
    std::vector<std::pair<std::string, Json>> groups;
    for (const Marker& m : level.markers) {
        if (m.group.empty()) {
            markers.push_back(MarkerObject(w, m));
            continue;
        }
        auto it =
            std::find_if(groups.begin(), groups.end(), [&m](const auto& g) { return g.first == m.group; });
        // insert may move the vector's storage, so `it` has to be taken from its result before the
        // marker is added.
        if (it == groups.end()) it = groups.insert(groups.end(), {m.group, Json::array()});
        it->second.push_back(MarkerObject(w, m));
    }
    // Groups are wrapped only once all markers are read, since members of one group may be
    // scattered over the list. They therefore follow the spawns and the ungrouped markers.
    for (auto& [name, children] : groups)
        markers.push_back(w.Group(name, std::move(children)));

    Json objects =
        Json::array({w.Group("Geometry", std::move(geometry)), w.Group("Lights", std::move(lights)),
                     w.Group("Markers", std::move(markers))});
    // The first spawn with `camera` set provides the one main camera; with none set, no camera
    // object is added.
    for (const Marker& spawn : level.spawns) {
        if (spawn.camera) {
            objects.push_back(CameraObject(w, spawn));
            break;
        }
    }
    Json scene;
    scene["settings"] = Json(level.settings);
    // The navigation mesh baked from this level (tools/navbake), loaded with the scene and with
    // every scene composed on it.
    if (!scene["settings"].contains("navMesh")) scene["settings"]["navMesh"] = level.name;
    scene["objects"] = std::move(objects);
    return scene;
}

}  // namespace

namespace {

// A number the scene would have to write as null: sizes that overflow a float (a room from -3e38
// to 3e38 is infinitely wide), or their differences. Walks the tree with its own stack.
bool HasNonFiniteNumber(const nlohmann::ordered_json& scene) {
    // The pointers stay valid because the tree is only read. Starting at the root also covers the
    // settings and the marker components that were copied in from the level.
    std::vector<const nlohmann::ordered_json*> pending{&scene};
    while (!pending.empty()) {
        const nlohmann::ordered_json* value = pending.back();
        pending.pop_back();
        if (value->is_number_float() && !std::isfinite(value->get<double>())) return true;
        if (value->is_structured()) {
            for (const auto& item : *value)
                pending.push_back(&item);
        }
    }
    return false;
}

}  // namespace

// On success `error` is left untouched, so callers should test the returned optional, not the
// text.
std::optional<nlohmann::ordered_json> LevelBuilder::Build(const LevelDescription& level, std::string& error) {
    try {
        nlohmann::ordered_json scene = BuildScene(level);
        // The fit checks do not look for infinity or NaN as such, so this has to run on the
        // finished scene before it is returned.
        if (HasNonFiniteNumber(scene)) {
            error = "a size or position computed from the level is out of float range";
            return std::nullopt;
        }
        return scene;
    } catch (const BuildError& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace levelbuilder
