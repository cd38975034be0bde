/*
 * Turns a JSON sprite recipe into a checked SpriteRecipe, or into one error line that names the
 * entry at fault. ParseFile reads and decodes the text, then hands the document to Parse, which
 * settles size, units, middle and extent first because layers and shapes take defaults and upper
 * limits from them. Control goes down through ParseLayer to ParseShape, each passing on a longer
 * `where` path that the helpers put in front of their messages. Helpers report a bad value by
 * throwing, so no level tests its callee's result, and the half-built recipe is dropped when Parse
 * catches the error.
 */
#include "tools/spritesynth/SpriteRecipeParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"

namespace {

using nlohmann::json;

// Limits each side on its own, not the area: 2048 by 2048 still passes.
constexpr int kMaxPixels = 2048;
constexpr int kMaxRepeat = 64;
constexpr size_t kMaxPoints = 256;

// Parse failures travel as this, caught once in Parse and turned into the error text.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(const char* field) {
    return std::string("'") + field + "'";
}

// Makes a misspelt optional field an error; otherwise it would silently leave the default in
// place. The object check comes first, so callers may look fields up in `j` afterwards. "comment"
// is accepted without being listed.
void OnlyFields(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!j.is_object()) throw RecipeError(where + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        bool known = key == "comment";
        for (const char* a : allowed)
            known = known || key == a;
        if (!known) throw RecipeError(where + ": unknown field '" + key + "'");
    }
}

// Both ends of the range are allowed. `what` arrives already worded, so plain fields, point
// coordinates and colour channels share this check: a radius of 500 where 400 is the limit reads
// "'radius' is out of range [1e-06, 400]".
double NumberValue(const json& v, const std::string& what, const std::string& where, double lo, double hi) {
    if (!v.is_number()) throw RecipeError(where + ": " + what + " must be a number");
    const double d = v.get<double>();
    // NaN compares false with both limits, so it needs the separate finite test.
    if (!std::isfinite(d) || d < lo || d > hi) {
        char range[96];
        std::snprintf(range, sizeof range, " is out of range [%g, %g]", lo, hi);
        throw RecipeError(where + ": " + what + range);
    }
    return d;
}

// An optional number field; `fallback` when absent.
double Number(const json& j, const char* field, double fallback, const std::string& where, double lo,
              double hi) {
    // Only a missing field takes the fallback. An explicit null is found here and then refused as
    // not being a number.
    const auto it = j.find(field);
    if (it == j.end()) return fallback;
    return NumberValue(*it, Quoted(field), where, lo, hi);
}

double RequiredNumber(const json& j, const char* field, const std::string& where, double lo, double hi) {
    // The test must come before the lookup: operator[] on a const json object has no defined
    // result for a missing key.
    if (!j.contains(field)) throw RecipeError(where + ": " + Quoted(field) + " is required");
    return NumberValue(j[field], Quoted(field), where, lo, hi);
}

SpritePoint PointValue(const json& v, const std::string& what, const std::string& where) {
    if (!v.is_array() || v.size() != 2) throw RecipeError(where + ": " + what + " must be [x, y]");
    // A fixed bound, not tied to the sprite's extent, so points may lie well outside the picture.
    constexpr double kFar = 1e6;
    return {NumberValue(v[0], what + " x", where, -kFar, kFar),
            NumberValue(v[1], what + " y", where, -kFar, kFar)};
}

SpritePoint Point(const json& j, const char* field, SpritePoint fallback, const std::string& where) {
    const auto it = j.find(field);
    if (it == j.end()) return fallback;
    return PointValue(*it, Quoted(field), where);
}

SpritePoint RequiredPoint(const json& j, const char* field, const std::string& where) {
    if (!j.contains(field)) throw RecipeError(where + ": " + Quoted(field) + " is required");
    return PointValue(j[field], Quoted(field), where);
}

// `minimum` is the fewest points the shape can do with: a polygon passes 3 and so takes lists of 3
// to 256. Indexes in the messages count from 0.
std::vector<SpritePoint> Points(const json& j, size_t minimum, const std::string& where) {
    if (!j.contains("points")) throw RecipeError(where + ": 'points' is required");
    const json& list = j["points"];
    if (!list.is_array() || list.size() < minimum || list.size() > kMaxPoints)
        throw RecipeError(where + ": 'points' must be a list of " + std::to_string(minimum) + " to " +
                          std::to_string(kMaxPoints) + " [x, y] points");
    std::vector<SpritePoint> points;
    for (size_t i = 0; i < list.size(); ++i)
        points.push_back(PointValue(list[i], "points[" + std::to_string(i) + "]", where));
    return points;
}

SpriteColor ParseColor(const json& v, const std::string& where) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        throw RecipeError(where + ": 'color' must be [r, g, b] or [r, g, b, a] in 0..1");
    SpriteColor c;
    c.r = NumberValue(v[0], "'color' red", where, 0, 1);
    c.g = NumberValue(v[1], "'color' green", where, 0, 1);
    c.b = NumberValue(v[2], "'color' blue", where, 0, 1);
    // With three channels, alpha keeps the default that SpriteColor gives it.
    if (v.size() == 4) c.a = NumberValue(v[3], "'color' alpha", where, 0, 1);
    return c;
}

// Runs before the shape's field check, because the list of allowed fields depends on the type;
// that is why it tests for an object itself. Names must match exactly, including case.
SpriteShapeKind ParseKind(const json& j, const std::string& where) {
    if (!j.is_object()) throw RecipeError(where + ": expected an object");
    const auto it = j.find("type");
    if (it == j.end() || !it->is_string()) throw RecipeError(where + ": 'type' is required");
    const std::pair<const char*, SpriteShapeKind> kinds[] = {
        {"circle", SpriteShapeKind::Circle},     {"ring", SpriteShapeKind::Ring},
        {"rect", SpriteShapeKind::Rect},         {"capsule", SpriteShapeKind::Capsule},
        {"polyline", SpriteShapeKind::Polyline}, {"polygon", SpriteShapeKind::Polygon}};
    const std::string name = it->get<std::string>();
    for (const auto& [n, kind] : kinds) {
        if (name == n) return kind;
    }
    throw RecipeError(where + ": unknown shape type '" + name +
                      "' (circle, ring, rect, capsule, polyline or polygon)");
}

// `middle` stands in for a missing centre or pivot, and `extent`, the sprite's longer side in
// design units, sets the upper limits.
SpriteShape ParseShape(const json& j, const std::string& at, SpritePoint middle, double extent) {
    SpriteShape s;
    s.kind = ParseKind(j, at);
    // ParseKind has already proved that "type" is a string. From here on messages carry it, as in
    // "layers[1].shapes[0] (ring)".
    const std::string where = at + " (" + j["type"].get<std::string>() + ")";
    // Lengths are positive and no bigger than a few sprites across.
    const double big = extent * 4;
    // Each case lists its own fields before reading them, so a field that belongs to another
    // shape, such as "thickness" on a circle, is refused rather than ignored.
    switch (s.kind) {
        case SpriteShapeKind::Circle:
            OnlyFields(j, {"type", "center", "radius", "repeat"}, where);
            s.center = Point(j, "center", middle, where);
            s.radius = RequiredNumber(j, "radius", where, 1e-6, big);
            break;
        case SpriteShapeKind::Ring:
            OnlyFields(j, {"type", "center", "radius", "thickness", "repeat"}, where);
            s.center = Point(j, "center", middle, where);
            s.radius = RequiredNumber(j, "radius", where, 1e-6, big);
            // The radius runs to the middle of the band, so it must be read first: at radius 45 a
            // thickness of 90 brings the inner edge exactly to the centre, and anything more would
            // pass it.
            s.thickness = RequiredNumber(j, "thickness", where, 1e-6, 2 * s.radius);
            break;
        case SpriteShapeKind::Rect: {
            OnlyFields(j, {"type", "center", "size", "cornerRadius", "rotation", "repeat"}, where);
            s.center = Point(j, "center", middle, where);
            s.size = RequiredPoint(j, "size", where);
            // RequiredPoint accepts zero and negative coordinates, so a size needs this further
            // check.
            if (!(s.size.x > 0) || !(s.size.y > 0) || s.size.x > big || s.size.y > big)
                throw RecipeError(where + ": 'size' must be positive and at most " + std::to_string(big));
            // Half the shorter side is the most a corner can take: a 40 by 10 rect allows up to 5.
            // The size must have been checked by now, or this range could be upside down.
            s.cornerRadius = Number(j, "cornerRadius", 0, where, 0, std::min(s.size.x, s.size.y) / 2);
            s.rotation = Number(j, "rotation", 0, where, -3600, 3600);
            break;
        }
        case SpriteShapeKind::Capsule:
            OnlyFields(j, {"type", "from", "to", "radius", "repeat"}, where);
            // The ends are kept as points[0] and points[1], in the same field the polyline uses.
            s.points = {RequiredPoint(j, "from", where), RequiredPoint(j, "to", where)};
            s.radius = RequiredNumber(j, "radius", where, 1e-6, big);
            break;
        case SpriteShapeKind::Polyline:
            OnlyFields(j, {"type", "points", "radius", "repeat"}, where);
            s.points = Points(j, 2, where);
            s.radius = RequiredNumber(j, "radius", where, 1e-6, big);
            break;
        case SpriteShapeKind::Polygon:
            OnlyFields(j, {"type", "points", "repeat"}, where);
            s.points = Points(j, 3, where);
            break;
    }
    // Set even without a "repeat", in which case repeatCount keeps its default.
    s.repeatPivot = middle;
    if (const auto r = j.find("repeat"); r != j.end()) {
        OnlyFields(*r, {"count", "pivot"}, where + ".repeat");
        const auto count = r->find("count");
        // The type test guards the conversions after it, so 3.0 is refused as a non-integer. An
        // unsigned value too big for int64_t turns negative and fails the lower limit.
        if (count == r->end() || !count->is_number_integer() || count->get<int64_t>() < 1 ||
            count->get<int64_t>() > kMaxRepeat)
            throw RecipeError(where + ".repeat: 'count' must be a whole number from 1 to " +
                              std::to_string(kMaxRepeat));
        s.repeatCount = count->get<int>();
        s.repeatPivot = Point(*r, "pivot", middle, where + ".repeat");
    }
    return s;
}

SpriteLayer ParseLayer(const json& j, const std::string& where, SpritePoint middle, double extent) {
    OnlyFields(j, {"color", "mode", "soft", "shapes"}, where);
    SpriteLayer layer;
    // The mode is read before the colour because it decides whether a colour is needed.
    if (const auto mode = j.find("mode"); mode != j.end()) {
        // A value that is not a string simply compares unequal, so it ends in the same message as
        // an unknown word.
        if (*mode == "over") {
            layer.mode = SpriteLayerMode::Over;
        } else if (*mode == "erase") {
            layer.mode = SpriteLayerMode::Erase;
        } else {
            throw RecipeError(where + ": 'mode' must be \"over\" or \"erase\"");
        }
    }
    // An erasing layer may leave the colour out, but one that is given is still checked.
    if (const auto color = j.find("color"); color != j.end()) {
        layer.color = ParseColor(*color, where);
    } else if (layer.mode == SpriteLayerMode::Over) {
        throw RecipeError(where + ": 'color' is required");
    }
    layer.soft = Number(j, "soft", 0, where, 0, extent);
    const auto shapes = j.find("shapes");
    if (shapes == j.end() || !shapes->is_array() || shapes->empty())
        throw RecipeError(where + ": 'shapes' must be a non-empty list");
    for (size_t i = 0; i < shapes->size(); ++i)
        layer.shapes.push_back(
            ParseShape((*shapes)[i], where + ".shapes[" + std::to_string(i) + "]", middle, extent));
    return layer;
}

int Pixels(const json& v, const std::string& what) {
    // The limits are tested at 64 bits before narrowing; as a plain int, 4294967552 could wrap
    // round to 256 and pass.
    if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > kMaxPixels)
        throw RecipeError(what + " must be a whole number of pixels from 1 to " + std::to_string(kMaxPixels));
    return v.get<int>();
}

// The file's bytes, refused above the content reader's cap (16 MiB) like every content file.
std::optional<std::string> ReadCapped(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overloads turn file system failures into nullopt. ParseFile has no catch, so
    // an exception from here would reach its caller.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > engine::Content::kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // If the read ends early, this cuts off the unfilled tail, so its zero bytes do not reach the
    // JSON parser.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

// `error` is written only on failure and keeps its old content on success.
std::optional<SpriteRecipe> SpriteRecipeParser::Parse(const json& recipe, std::string& error) {
    try {
        OnlyFields(recipe, {"size", "units", "layers"}, "recipe");
        SpriteRecipe out;
        if (!recipe.contains("size")) throw RecipeError("recipe: 'size' is required");
        const json& size = recipe["size"];
        if (size.is_array()) {
            if (size.size() != 2) throw RecipeError("recipe: 'size' must be a number or [width, height]");
            out.width = Pixels(size[0], "recipe: 'size' width");
            out.height = Pixels(size[1], "recipe: 'size' height");
        } else {
            out.width = out.height = Pixels(size, "recipe: 'size'");
        }
        out.units = Number(recipe, "units", 100, "recipe", 1e-3, 1e6);
        // Keeps design units square. For size [256, 128] and units 100 the design height is 100 *
        // 128 / 256 = 50, the middle is (50, 25) and the extent is 100.
        const double designHeight = out.units * out.height / out.width;
        const SpritePoint middle{out.units / 2, designHeight / 2};
        const double extent = std::max(out.units, designHeight);
        const auto layers = recipe.find("layers");
        if (layers == recipe.end() || !layers->is_array() || layers->empty())
            throw RecipeError("recipe: 'layers' must be a non-empty list");
        for (size_t i = 0; i < layers->size(); ++i)
            out.layers.push_back(
                ParseLayer((*layers)[i], "layers[" + std::to_string(i) + "]", middle, extent));
        return out;
    } catch (const RecipeError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<SpriteRecipe> SpriteRecipeParser::ParseFile(const std::filesystem::path& file,
                                                          std::string& error) {
    const std::optional<std::string> text = ReadCapped(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::string parseError;
    const std::optional<json> recipe =
        engine::JsonText::Parse(*text, file.string(), parseError, {.comments = true});
    if (!recipe) {
        // The JSON parser's detailed message goes to stderr; the caller gets the short text below.
        std::fprintf(stderr, "[SpriteSynth] %s\n", parseError.c_str());
        error = file.string() + ": not valid JSON";
        return std::nullopt;
    }
    std::optional<SpriteRecipe> parsed = Parse(*recipe, error);
    if (!parsed) error = file.string() + ": " + error;
    return parsed;
}
