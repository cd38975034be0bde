/*
 * Turns the parsed JSON of a level into a LevelDescription, or into one error message that names
 * the entry at fault. A Reader wraps each JSON object together with its path and offers typed
 * getters that check a value or throw ParseError. ReadLevel takes the defaults first, because the
 * entry lists after them fall back to those values, then walks the lists with Each, which hands a
 * new Reader to a callback per entry. The throw unwinds the whole walk, and Parse turns it into
 * the error text and a null result, so a half-filled level does not reach the caller.
 */
#include "tools/levelbuilder/LevelParser.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/core/LayerMask.h"

namespace levelbuilder {
namespace {

using Json = nlohmann::json;

// Parsing stops at the first problem; the message says where it is.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Pairs a JSON object with the path that leads to it, so that a getter deep in the tree can report
// where it failed without its caller passing the place along. It copies the path but only refers
// to the JSON, so the document must outlive every Reader made from it.
class Reader {
public:
    Reader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // Being noreturn, it can end a function that owes a value, as in Yaw and ReadLayer, and code
    // after a failed check may rely on the check having held.
    [[noreturn]] void Fail(const std::string& what) const { throw ParseError(where_ + ": " + what); }
    // A key set to null counts as absent, so for the getters that ask here "width": null means the
    // same as leaving width out. Surface is the exception.
    bool Has(const char* key) const { return j_.contains(key) && !j_.at(key).is_null(); }

    // The fallback is returned as it is; only a value from the file goes through the type and
    // range checks.
    float Number(const char* key, float fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = j_.at(key);
        if (!value.is_number()) Fail(std::string("'") + key + "' must be a number");
        const std::optional<float> v = engine::JsonText::FiniteFloat(value);
        if (!v) Fail(std::string("'") + key + "' must be a number within float range");
        return *v;
    }
    // The fallback passes through the same check as a value from the file. Written as !(v > 0),
    // the test refuses zero and would refuse NaN too, which v <= 0 would let through.
    float Positive(const char* key, float fallback) const {
        const float v = Number(key, fallback);
        if (!(v > 0)) Fail(std::string("'") + key + "' must be above 0");
        return v;
    }
    std::string String(const char* key, const std::string& fallback) const {
        if (!Has(key)) return fallback;
        if (!j_.at(key).is_string()) Fail(std::string("'") + key + "' must be a string");
        return j_.at(key).get<std::string>();
    }
    // A surface material: a name, or null for "no surface".
    std::optional<std::string> Surface(const char* key, const std::string& fallback) const {
        // Asks contains rather than Has, because missing and null differ here: a missing key gives
        // the fallback material, null gives no surface, and anything else must be a string.
        if (!j_.contains(key)) return fallback;
        if (j_.at(key).is_null()) return std::nullopt;
        return String(key, fallback);
    }
    // Unlike the scalar getters this has no fallback: a missing or null key is an error, and the
    // length must be exactly N. Callers with an optional vector go through XYZOr.
    template <int N>
    std::array<float, N> Array(const char* key) const {
        if (!Has(key)) Fail(std::string("'") + key + "' is missing");
        const Json& v = j_.at(key);
        if (!v.is_array() || v.size() != N)
            Fail(std::string("'") + key + "' must be " + std::to_string(N) + " numbers");
        std::array<float, N> out{};
        for (int i = 0; i < N; ++i) {
            const Json& item = v[static_cast<size_t>(i)];
            if (!item.is_number()) Fail(std::string("'") + key + "' must be numbers");
            const std::optional<float> f = engine::JsonText::FiniteFloat(item);
            if (!f) Fail(std::string("'") + key + "' must be numbers within float range");
            out[static_cast<size_t>(i)] = *f;
        }
        return out;
    }
    // The second number is a world z although it lands in the y member of Vec2, so plan code that
    // reads .y means z.
    Vec2 XZ(const char* key) const {
        const auto a = Array<2>(key);
        return {a[0], a[1]};
    }
    Vec3 XYZ(const char* key) const {
        const auto a = Array<3>(key);
        return {a[0], a[1], a[2]};
    }
    Vec3 XYZOr(const char* key, const Vec3& fallback) const { return Has(key) ? XYZ(key) : fallback; }
    // "north", "east", "south", "west" or degrees.
    float Yaw(const char* key, float fallback) const {
        if (!Has(key)) return fallback;
        const Json& v = j_.at(key);
        if (v.is_number()) {
            const std::optional<float> degrees = engine::JsonText::FiniteFloat(v);
            if (!degrees) Fail(std::string("'") + key + "' must be degrees within float range");
            return *degrees;
        }
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if (s == "north") return 0;
            if (s == "east") return 90;
            if (s == "south") return 180;
            if (s == "west") return 270;
        }
        Fail(std::string("'") + key + "' must be north, east, south, west or degrees");
    }
    // Calls read once per array element, in file order, before returning; that is why callbacks
    // can capture locals by reference. An absent list is simply empty, while a list of the wrong
    // type or an element that is not an object stops the parse.
    template <class F>
    void Each(const char* key, F&& read) const {
        if (!Has(key)) return;
        const Json& list = j_.at(key);
        if (!list.is_array()) Fail(std::string("'") + key + "' must be an array");
        for (size_t i = 0; i < list.size(); ++i) {
            // The dot is left out at the root, whose path is empty: the root gives "rooms[1]", and
            // a nested call on that entry gives "rooms[1].openings[0]".
            const std::string at = where_ + (where_.empty() ? "" : ".") + key + "[" + std::to_string(i) + "]";
            if (!list[i].is_object()) throw ParseError(at + ": must be an object");
            read(Reader(list[i], at), i);
        }
    }
    const Json& json() const { return j_; }

private:
    // Refers into the caller's document, which must stay alive and unchanged while the Reader is
    // in use.
    const Json& j_;
    std::string where_;
};

// The fallback name counts from 1 by position in the list, and named entries take up a position
// too: an unnamed room after a named one is "Room2", not "Room1".
std::string NameOr(const Reader& r, const std::string& kind, size_t index) {
    return r.String("name", kind + std::to_string(index + 1));
}

// Room openings must say which of the four walls they cut, so needsWall is true for them and a
// missing wall fails on the empty fallback. Openings of a free-standing wall leave the wall field
// unread.
Opening ReadOpening(const Reader& r, bool needsWall) {
    Opening o;
    if (needsWall) {
        o.wall = r.String("wall", "");
        if (o.wall != "north" && o.wall != "east" && o.wall != "south" && o.wall != "west")
            r.Fail("'wall' must be north, east, south or west");
    }
    o.offset = r.Number("offset", 0);
    o.width = r.Positive("width", 1);
    o.height = r.Positive("height", 2.1f);
    o.bottom = r.Number("bottom", 0);
    if (o.bottom < 0) r.Fail("'bottom' must not be below 0");
    return o;
}

PlanRect ReadRect(const Reader& r) {
    PlanRect rect{r.XZ("min"), r.XZ("max")};
    // Both comparisons are strict, so a rectangle with no width or no depth is refused along with
    // one whose corners are swapped: min [0, 0] with max [4, 0] fails on the second axis.
    if (!(rect.max.x > rect.min.x && rect.max.y > rect.min.y))
        r.Fail("'max' must lie beyond 'min' on both axes");
    return rect;
}

// Accepts a whole number from 0 to 31 or a name looked up in the layer settings, where a negative
// result means the name is unknown. A number outside the range is not a string either, so it
// reaches the failure at the end.
int ReadLayer(const Reader& r, int fallback) {
    if (!r.Has("layer")) return fallback;
    const Json& v = r.json().at("layer");
    if (const std::optional<int64_t> layer = engine::JsonText::IntegerIn(v, 0, 31))
        return static_cast<int>(*layer);
    if (v.is_string()) {
        const int layer = engine::LayerMask::NameToLayer(v.get<std::string>());
        if (layer >= 0) return layer;
    }
    r.Fail("'layer' must be 0..31 or a layer name from Settings/Layers.json");
}

// Defaults come before the lists, since the callbacks read the local default values as they run.
// Within a list, entries keep their file order.
LevelDescription ReadLevel(const Json& json, std::string_view fallbackName) {
    if (!json.is_object()) throw ParseError("the level is not a JSON object");
    const Reader top(json, "");
    LevelDescription level;
    level.name = top.String("name", std::string(fallbackName));
    if (top.Has("settings")) {
        if (!json.at("settings").is_object()) top.Fail("'settings' must be an object");
        level.settings = json.at("settings");
    }
    float wallHeight = 3, wallThickness = 0.2f;
    // Both start from the slab thickness the description begins with, which is what rooms get when
    // the file has no "defaults".
    float floorThickness = level.slabThickness, ceilingThickness = level.slabThickness;
    std::string material = "Concrete";
    if (top.Has("defaults")) {
        const Reader d(json.at("defaults"), "defaults");
        wallHeight = d.Positive("wallHeight", wallHeight);
        wallThickness = d.Positive("wallThickness", wallThickness);
        level.slabThickness = d.Positive("slabThickness", level.slabThickness);
        // Must follow the slabThickness line, because floors and ceilings fall back to the value
        // just read: slabThickness 0.3 with ceilingThickness 0.1 gives floors of 0.3 and ceilings
        // of 0.1.
        floorThickness = d.Positive("floorThickness", level.slabThickness);
        ceilingThickness = d.Positive("ceilingThickness", level.slabThickness);
        material = d.String("material", material);
        level.layer = ReadLayer(d, 0);
    }

    top.Each("rooms", [&](const Reader& r, size_t i) {
        Room room;
        room.name = NameOr(r, "Room", i);
        room.min = r.XZ("min");
        room.max = r.XZ("max");
        if (!(room.max.x > room.min.x && room.max.y > room.min.y))
            r.Fail("'max' must lie beyond 'min' on both axes");
        room.floorY = r.Number("floorY", 0);
        room.height = r.Positive("height", wallHeight);
        room.wallThickness = r.Positive("wallThickness", wallThickness);
        room.floor = r.Surface("floor", material);
        room.ceiling = r.Surface("ceiling", material);
        room.walls = r.Surface("walls", material);
        if (r.Has("omitWalls")) {
            for (const Json& w : r.json().at("omitWalls")) {
                if (!w.is_string()) r.Fail("'omitWalls' must list wall names");
                room.omitWalls.push_back(w.get<std::string>());
            }
        }
        r.Each("openings", [&](const Reader& o, size_t) { room.openings.push_back(ReadOpening(o, true)); });
        room.floorThickness = r.Positive("floorThickness", floorThickness);
        room.ceilingThickness = r.Positive("ceilingThickness", ceilingThickness);
        r.Each("floorHoles", [&](const Reader& h, size_t) { room.floorHoles.push_back(ReadRect(h)); });
        r.Each("ceilingHoles", [&](const Reader& h, size_t) { room.ceilingHoles.push_back(ReadRect(h)); });
        r.Each("pits", [&](const Reader& p, size_t k) {
            Pit pit;
            pit.name = NameOr(p, "Pit", k);
            pit.area = ReadRect(p);
            pit.depth = p.Positive("depth", pit.depth);
            // Pits inherit the room's own surfaces, so floor and walls must be read before this
            // list. A room whose floor is null has nothing to pass on, and its pits take the
            // default material, because a pit surface is a plain string and cannot be absent.
            pit.floor = p.String("floor", room.floor.value_or(material));
            pit.walls = p.String("walls", room.walls.value_or(material));
            room.pits.push_back(std::move(pit));
        });
        level.rooms.push_back(std::move(room));
    });
    top.Each("walls", [&](const Reader& r, size_t i) {
        Wall wall;
        wall.name = NameOr(r, "Wall", i);
        wall.from = r.XZ("from");
        wall.to = r.XZ("to");
        // Measures the length in plan and treats anything under 0.001 as a single point, since
        // such a wall has no usable direction.
        if (engine::math::Magnitude(Vec3(wall.to.x - wall.from.x, 0, wall.to.y - wall.from.y)) < 1e-3f)
            r.Fail("'from' and 'to' are the same point");
        wall.baseY = r.Number("baseY", 0);
        wall.height = r.Positive("height", wallHeight);
        wall.thickness = r.Positive("thickness", wallThickness);
        wall.material = r.String("material", material);
        r.Each("openings", [&](const Reader& o, size_t) { wall.openings.push_back(ReadOpening(o, false)); });
        level.walls.push_back(std::move(wall));
    });
    top.Each("boxes", [&](const Reader& r, size_t i) {
        Block b;
        b.name = NameOr(r, "Box", i);
        b.center = r.XYZ("center");
        b.size = r.XYZ("size");
        if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0)) r.Fail("'size' must be above 0 on every axis");
        b.yaw = r.Yaw("yaw", 0);
        b.material = r.String("material", material);
        level.boxes.push_back(std::move(b));
    });
    top.Each("ramps", [&](const Reader& r, size_t i) {
        Ramp ramp;
        ramp.name = NameOr(r, "Ramp", i);
        ramp.from = r.XYZ("from");
        ramp.to = r.XYZ("to");
        const Vec3 along = ramp.to - ramp.from;
        // Only the horizontal run counts: from [0, 0, 0] to [0, 3, 0] has a run of 0 and is
        // refused, however high it climbs.
        if (std::hypot(along.x, along.z) < 1e-3f) r.Fail("a ramp must run some way across, not straight up");
        ramp.width = r.Positive("width", 2);
        // Falls back to the slab thickness itself, so a floorThickness default does not affect
        // ramps.
        ramp.thickness = r.Positive("thickness", level.slabThickness);
        ramp.material = r.String("material", material);
        level.ramps.push_back(std::move(ramp));
    });
    top.Each("stairs", [&](const Reader& r, size_t i) {
        Stairs s;
        s.name = NameOr(r, "Stairs", i);
        s.from = r.XYZ("from");
        s.yaw = r.Yaw("direction", 0);
        // Read as a float so that the shared checks apply, then tested for being whole: 12 passes
        // and 12.5 fails. Above 0 and whole means at least 1, and the cap of 200 is checked before
        // the cast to int.
        const float steps = r.Positive("steps", 1);
        if (steps != std::floor(steps) || steps > 200) r.Fail("'steps' must be a whole number up to 200");
        s.steps = static_cast<int>(steps);
        s.rise = r.Positive("rise", s.rise);
        s.run = r.Positive("run", s.run);
        s.width = r.Positive("width", s.width);
        s.material = r.String("material", material);
        level.stairs.push_back(std::move(s));
    });
    top.Each("pillars", [&](const Reader& r, size_t i) {
        Pillar p;
        p.name = NameOr(r, "Pillar", i);
        p.at = r.XZ("at");
        p.baseY = r.Number("baseY", 0);
        p.height = r.Positive("height", wallHeight);
        p.size = r.Positive("size", p.size);
        const std::string shape = r.String("shape", "Box");
        if (shape != "Box" && shape != "Cylinder") r.Fail("'shape' must be Box or Cylinder");
        p.cylinder = shape == "Cylinder";
        p.material = r.String("material", material);
        level.pillars.push_back(std::move(p));
    });
    top.Each("lights", [&](const Reader& r, size_t i) {
        LevelLight l;
        l.name = NameOr(r, "Light", i);
        l.type = r.String("type", "Point");
        if (l.type != "Point" && l.type != "Spot" && l.type != "Directional")
            r.Fail("'type' must be Point, Spot or Directional");
        l.position = r.XYZOr("position", Vec3(0.0f));
        l.rotation = r.XYZOr("rotation", Vec3(0.0f));
        if (r.Has("color")) {
            const Json& c = r.json().at("color");
            if (!c.is_array() || c.size() < 3 || c.size() > 4) r.Fail("'color' must be 3 or 4 numbers");
            // Empties the color the light starts with, so the numbers from the file replace it
            // instead of following it.
            l.color.clear();
            for (const Json& v : c) {
                if (!v.is_number()) r.Fail("'color' must be numbers");
                const std::optional<float> f = engine::JsonText::FiniteFloat(v);
                if (!f) r.Fail("'color' must be numbers within float range");
                l.color.push_back(*f);
            }
            // Three numbers get a fourth of 1, so a color read from the file has four entries: [1,
            // 0.5, 0] becomes [1, 0.5, 0, 1].
            if (l.color.size() == 3) l.color.push_back(1);
        }
        l.intensity = r.Number("intensity", 1);
        l.range = r.Positive("range", 10);
        l.spotAngle = r.Positive("spotAngle", 30);
        level.lights.push_back(std::move(l));
    });
    // Shared by spawns and markers. Only spawns read camera and eyeHeight, and the two keep their
    // component list under different keys; the list is checked to be an array but its elements are
    // copied unread.
    auto readMarker = [](const Reader& r, const std::string& kind, size_t i, bool spawn) {
        Marker m;
        m.name = NameOr(r, kind, i);
        m.position = r.XYZ("position");
        m.yaw = r.Yaw("yaw", 0);
        m.tag = r.String("tag", "Untagged");
        if (spawn) {
            if (r.Has("camera") && !r.json().at("camera").is_boolean())
                r.Fail("'camera' must be true or false");
            m.camera = r.Has("camera") && r.json().at("camera").get<bool>();
            m.eyeHeight = r.Number("eyeHeight", m.eyeHeight);
        }
        const char* extra = spawn ? "cameraComponents" : "components";
        if (r.Has(extra)) {
            if (!r.json().at(extra).is_array()) r.Fail(std::string("'") + extra + "' must be an array");
            m.components = r.json().at(extra);
        }
        return m;
    };
    top.Each("spawns",
             [&](const Reader& r, size_t i) { level.spawns.push_back(readMarker(r, "Spawn", i, true)); });
    // One count runs through loose and grouped markers alike, so fallback names do not start again
    // in each group: a loose marker, a group of two and another loose one are Marker1 to Marker4
    // when unnamed. Named markers use up a number as well.
    size_t markerCount = 0;
    top.Each("markers", [&](const Reader& r, size_t) {
        if (!r.Has("group")) {
            level.markers.push_back(readMarker(r, "Marker", markerCount++, false));
            return;
        }
        // A group: {"group": "Doors", "markers": [...]}, one level deep.
        const std::string group = r.String("group", "");
        if (group.empty() || group.find('/') != std::string::npos)
            r.Fail("'group' must be a name without '/'");
        if (!r.Has("markers")) r.Fail("a group needs 'markers'");
        r.Each("markers", [&](const Reader& m, size_t) {
            // Grouped entries are read directly as markers, so an inner "group" would otherwise be
            // ignored without a word.
            if (m.Has("group")) m.Fail("groups do not nest");
            Marker marker = readMarker(m, "Marker", markerCount++, false);
            marker.group = group;
            level.markers.push_back(std::move(marker));
        });
    });
    return level;
}

}  // namespace

// Besides ParseError this catches the JSON library's own exceptions, such as a type mismatch in at
// or get; those messages carry no entry path. Other exceptions pass through. On success error is
// left untouched.
std::optional<LevelDescription> LevelParser::Parse(const nlohmann::json& json, std::string_view fallbackName,
                                                   std::string& error) {
    try {
        return ReadLevel(json, fallbackName);
    } catch (const ParseError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<LevelDescription> LevelParser::ParseText(std::string_view text, std::string_view where,
                                                       std::string_view fallbackName, std::string& error) {
    const std::optional<nlohmann::json> json = engine::JsonText::Parse(text, where, error);
    if (!json) return std::nullopt;
    std::optional<LevelDescription> level = Parse(*json, fallbackName, error);
    // Only failures of Parse get the file name put in front here; the text parser was given where
    // and has already filled error itself.
    if (!level) error = std::string(where) + ": " + error;
    return level;
}

}  // namespace levelbuilder
